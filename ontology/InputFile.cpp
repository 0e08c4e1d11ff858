#include "ontology/InputFile.h"

namespace Qel::Ontology {

InputFile::InputFile(const QString& fileName)
    : file_(fileName)
{
    // Qt warns about opening a file without a name; that reads as empty too.
    if (!fileName.isEmpty() && file_.open(QIODevice::ReadOnly | QIODevice::Text))
        stream_.setDevice(&file_);
    else
        stream_.setString(&empty_, QIODevice::ReadOnly);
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
