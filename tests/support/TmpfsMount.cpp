/*
 * Mounts a size-limited tmpfs on a temporary folder and unmounts it on destruction. The
 * destructor's body runs before folder_ is destroyed, so the mount is gone when QTemporaryDir
 * removes the folder; a mount point still in use could not be removed.
 */
#include "tests/support/TmpfsMount.h"

#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace wz::test {

TmpfsMount::TmpfsMount(qint64 bytes)
{
    if (!folder_.isValid()) {
        error_
            = QStringLiteral("no temporary folder to mount a tmpfs on: ") + folder_.errorString();
        return;
    }
    // For 65536 bytes this gives "size=65536,mode=0700", so only the owner can enter the folder.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                   MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData())
        == 0;
    if (!mounted_)
        error_ = QStringLiteral("a tmpfs cannot be mounted here: ")
            + QString::fromLocal8Bit(std::strerror(errno));
}

// A file still open on the disk keeps it busy; it is then detached and goes when closed.
TmpfsMount::~TmpfsMount()
{
    if (!mounted_)
        return;
    const QByteArray path = QFile::encodeName(folder_.path());
    if (::umount2(path.constData(), 0) != 0)
        ::umount2(path.constData(), MNT_DETACH);
}

qint64 TmpfsMount::bytesAvailable() const
{
    // Queried anew on each call, so it follows what has been written since.
    return QStorageInfo(folder_.path()).bytesAvailable();
}

} // namespace wz::test
