#pragma once

#include <QByteArray>
#include <QString>

namespace wz::test {

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString& fileName);
// Writes the file anew. A file the test cannot write ends the test program: every later
// step would only check a file that is not there.
void writeFile(const QString& fileName, const QByteArray& content);

} // namespace wz::test
