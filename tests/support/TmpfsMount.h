#pragma once

#include <QString>
#include <QTemporaryDir>

namespace wz::test {

// A tmpfs of `bytes` (tmpfs counts whole pages) mounted on a temporary folder of its own while
// the guard lives: a disk that really fills up. Mounting needs root and a sandbox that lets
// it; when isMounted() is false, errorString() says why and the test skips.
class TmpfsMount {
public:
    explicit TmpfsMount(qint64 bytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool isMounted() const { return mounted_; }
    const QString& errorString() const { return error_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    // What a file may still take of the disk.
    qint64 bytesAvailable() const;

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString error_;
};

} // namespace wz::test
