#include "ontology/StagedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace wz {

namespace {

// As QSaveFile: a longer chain of links is taken for a loop.
constexpr int maxLinkDepth = 128;
constexpr int maxNameAttempts = 100;

// The file a chain of symbolic links ends at, whether or not it exists; the target itself
// when the chain does not end.
QString resolvedTarget(const QString& target)
{
    QFileInfo file(target);
    for (int depth = 0; depth < maxLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return QFileInfo(file.isSymLink() ? target : file.filePath()).absoluteFilePath();
}

QString randomTag()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

// Takes a free name beside the target; O_EXCL makes that safe against any other writer,
// and the mode given here goes through the umask.
int createBeside(const QString& target, mode_t mode, QString* path)
{
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        const QString candidate = target + QLatin1Char('.') + randomTag() + QStringLiteral(".part");
        const int fd = ::open(QFile::encodeName(candidate).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            *path = candidate;
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

// QFile clears its error on every write, and a write cut short sets none: this remembers
// either until the commit.
class StagedFile::Device : public QFile {
public:
    bool hasFailed() const { return failed_; }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 written = QFile::writeData(data, length);
        failed_ |= written != length;
        return written;
    }

private:
    bool failed_ = false;
};

StagedFile::StagedFile(const QString& target)
    : targetPath_(resolvedTarget(target))
    , device_(std::make_unique<Device>())
{
}

StagedFile::~StagedFile()
{
    discard();
}

bool StagedFile::open()
{
    if (device_->isOpen())
        return false;
    struct stat existing { };
    const bool exists = ::stat(QFile::encodeName(targetPath_).constData(), &existing) == 0;
    // A folder or a device is no file to replace.
    if (exists && !S_ISREG(existing.st_mode))
        return false;
    // Private until it has the target's permissions.
    const int fd = createBeside(targetPath_, exists ? 0600 : 0666, &stagedPath_);
    if (fd < 0)
        return false;
    // As with QSaveFile, a file system without modes may refuse this; the file is written
    // all the same.
    if (exists)
        ::fchmod(fd, existing.st_mode & 0777);
    if (!device_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

QIODevice& StagedFile::device()
{
    return *device_;
}

bool StagedFile::commit()
{
    if (!device_->isOpen())
        return false;
    const bool complete
        = device_->flush() && !device_->hasFailed() && ::fsync(device_->handle()) == 0;
    device_->close();
    if (!complete || device_->error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(stagedPath_).constData(),
               QFile::encodeName(targetPath_).constData())
            != 0) {
        discard();
        return false;
    }
    stagedPath_.clear();
    return true;
}

void StagedFile::discard()
{
    device_->close();
    if (!stagedPath_.isEmpty())
        ::unlink(QFile::encodeName(stagedPath_).constData());
    stagedPath_.clear();
}

} // namespace wz
