#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace wz {

// A file written for the user beside its target under a temporary name, and renamed over
// the target only when complete: a failure or a cancel leaves whatever stood there as it
// was. Like QSaveFile it keeps an existing target's permissions, gives a new file its mode
// from the umask and writes a symbolically linked target through to the file the link
// names; unlike QSaveFile (Qt 5.15), it checks the final flush before the rename. It makes
// no folder: a missing parent folder fails. Results come back as false, as from the store's
// own connection; callers turn them into their own errors.
class StagedFile {
public:
    explicit StagedFile(const QString& target);
    // Removes the temporary file unless it was committed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Makes the temporary file; false when it cannot be made, when anything but a regular
    // file stands at the target, or when the file is open already.
    bool open();
    // The temporary file's name, for a writer that opens it by name; that writer must have
    // closed it before commit().
    const QString& stagedPath() const { return stagedPath_; }
    // The open temporary file. A write that fails or is cut short fails the commit.
    QIODevice& device();
    // Flushes and syncs the file and renames it over the target. False when any of it
    // failed; the temporary file is then gone and the target as it was.
    bool commit();

private:
    class Device;

    void discard();

    QString targetPath_;
    QString stagedPath_;
    std::unique_ptr<Device> device_;
};

} // namespace wz
