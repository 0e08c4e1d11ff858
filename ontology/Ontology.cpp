#include "ontology/Ontology.h"

#include "ontology/Connection.h"
#include "ontology/InputFile.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace Qel::Ontology {

namespace {

QVariant readInfo(const QSqlDatabase& database, const QString& key)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT value FROM info WHERE key = :key")))
        throw Ontology::InvalidFormatException();
    query.bindValue(0, key);
    if (!query.exec() || !query.next())
        throw Ontology::InvalidFormatException();
    return query.value(0);
}

} // namespace

Ontology::Ontology(const QString& fileName)
    : fileName_(fileName)
{
    if (!InputFile::isRegularFile(fileName))
        throw OpenDatabaseException();
    const wz::database::Connection connection(QStringLiteral("qel-ontology-ontology"));
    QSqlDatabase database = connection.getDatabase();
    database.setDatabaseName(fileName);
    // Read-only, so a missing file is an error instead of a new empty database.
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open())
        throw OpenDatabaseException();
    const QStringList tables = database.tables();
    if (!tables.contains(QStringLiteral("nodes")) || !tables.contains(QStringLiteral("info")))
        throw InvalidFormatException();
    nodeNumber_ = readInfo(database, QStringLiteral("nodes")).toInt();
    counted_ = readInfo(database, QStringLiteral("counted")).toBool();
}

} // namespace Qel::Ontology
