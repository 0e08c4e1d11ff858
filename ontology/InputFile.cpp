#include "ontology/InputFile.h"

#include <QFileInfo>

namespace Qel::Ontology {

InputFile::InputFile(const QString& fileName)
    : file_(fileName)
{
    if (isRegularFile(fileName) && file_.open(QIODevice::ReadOnly | QIODevice::Text))
        stream_.setDevice(&file_);
    else
        stream_.setString(&empty_, QIODevice::ReadOnly);
}

// An empty name is no regular file, so Qt's warning about opening a file without a name
// never comes.
bool InputFile::isRegularFile(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

QTextStream& InputFile::stream()
{
    return stream_;
}

qint64 InputFile::size() const
{
    return file_.isOpen() ? file_.size() : 0;
}

qint64 InputFile::pos() const
{
    return file_.isOpen() ? file_.pos() : 0;
}

} // namespace Qel::Ontology
