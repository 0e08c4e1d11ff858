/*
 * Picks a connection name not yet in use by suffixing the base, then registers it.
 */
#include "ontology/Database.h"

#include <QChar>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>

namespace wz::database {

QString getConnectionName(const QString& base)
{
    QString candidate = base;
    for (ushort n = 1; QSqlDatabase::contains(candidate) && n != 0; ++n)
        candidate = base + QLatin1Char('_') + QChar(n);
    return candidate;
}

QString addConnection(const QString& base, const QString& driver)
{
    static QMutex mutex;
    // addDatabase replaces a connection of the same name, so no other call may choose between
    // check and registration.
    QMutexLocker locker(&mutex);
    QString name = getConnectionName(base);
    QSqlDatabase::addDatabase(driver, name);
    return name;
}

} // namespace wz::database
