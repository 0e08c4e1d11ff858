/*
 * Reads and writes whole test files without text translation, so line ends stay as they are.
 */
#include "tests/support/FileContent.h"

#include <QFile>

namespace wz::test {

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qUtf8Printable(fileName));
}

} // namespace wz::test
