#include "editor/JsonDataFile.h"

#include "ontology/InputFile.h"
#include "ontology/StagedFile.h"

#include <QFile>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace wz {

namespace {

// Only a whole number in int range is a version; anything else reads as 0.
int readVersion(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

QByteArray readAll(const QString& fileName)
{
    // A FIFO would block the open and a folder reads as nothing: both are refused first.
    if (!Qel::Ontology::InputFile::isRegularFile(fileName))
        throw JsonDataFile::FileOpenException();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw JsonDataFile::FileOpenException();
    return file.readAll();
}

} // namespace

JsonDataFile::Info::Info(const QString& fileName, const QString& descriptor, int version)
    : fileName(fileName)
    , descriptor(descriptor)
    , version(version)
{
}

JsonDataFile::JsonDataFile(const Info& info)
{
    // A text that is no JSON, or no object, reads as an empty object.
    const QJsonObject object = QJsonDocument::fromJson(readAll(info.fileName)).object();
    descriptor_ = object.value(DESCRIPTOR).toString();
    version_ = readVersion(object.value(VERSION));
    data_ = object.value(DATA).toArray();
    if (descriptor_ != info.descriptor)
        throw WrongDescriptorException();
    if (version_ != info.version)
        throw DifferentVersionException();
}

void JsonDataFile::save(const Info& info, const QJsonArray& data)
{
    QJsonObject object;
    object.insert(DESCRIPTOR, info.descriptor);
    object.insert(VERSION, info.version);
    object.insert(DATA, data);
    const QByteArray text = QJsonDocument(object).toJson();

    StagedFile file(info.fileName);
    if (!file.open())
        throw FileOpenException();
    // A short write fails the commit too; the count is checked so no later step runs on it.
    if (file.device().write(text) != text.size() || !file.commit())
        throw FileOpenException();
}

} // namespace wz
