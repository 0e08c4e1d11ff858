/*
 * Opens an ontology file read-only, checks that it has the expected tables and copies its summary
 * out of the info table. Construction either completes with that summary or throws, so the getters
 * need no database access. The integrity check opens the file again through a connection of its
 * own and reports failure as false instead of throwing.
 */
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
    // A key without a row is a format error, just like a failed query.
    if (!query.exec() || !query.next())
        throw Ontology::InvalidFormatException();
    return query.value(0);
}

// A FIFO or a device is refused before SQLite blocks on it.
bool openRegularFile(const wz::database::Connection& connection, const QString& fileName)
{
    return InputFile::isRegularFile(fileName) && connection.openReadOnly(fileName);
}

const QString connectionBase = QStringLiteral("qel-ontology-ontology");

} // namespace

Ontology::Ontology(const QString& fileName)
    : fileName_(fileName)
{
    const wz::database::Connection connection(connectionBase);
    if (!openRegularFile(connection, fileName))
        throw OpenDatabaseException();
    const QSqlDatabase database = connection.getDatabase();
    const QStringList tables = database.tables();
    // Nothing here queries nodes, so only this test catches a file without that table.
    if (!tables.contains(QStringLiteral("nodes")) || !tables.contains(QStringLiteral("info")))
        throw InvalidFormatException();
    nodeNumber_ = readInfo(database, QStringLiteral("nodes")).toInt();
    counted_ = readInfo(database, QStringLiteral("counted")).toBool();
}

// The first fault found is enough to tell.
bool Ontology::isIntact() const
{
    const wz::database::Connection connection(connectionBase);
    if (!openRegularFile(connection, fileName_))
        return false;
    QSqlQuery query(connection.getDatabase());
    // SQLite answers with the single row "ok" or a fault's description; a failing query also
    // counts as damage.
    return query.exec(QStringLiteral("PRAGMA quick_check(1)")) && query.next()
        && query.value(0).toString() == QLatin1String("ok");
}

} // namespace Qel::Ontology
