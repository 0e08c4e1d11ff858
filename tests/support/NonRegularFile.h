#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace wz::test {

// Makes a FIFO at the path, a file that blocks whoever opens it for reading until a writer
// comes. False when the file system refuses one; the test then skips.
inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes a file that is no regular file at the path: a "fifo" or a "folder". False when it
// cannot be made.
inline bool makeNonRegularFile(const QString& path, const QString& kind)
{
    if (kind == QLatin1String("fifo"))
        return makeFifo(path);
    return QDir().mkdir(path);
}

} // namespace wz::test
