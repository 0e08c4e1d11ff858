#include "ontology/Connection.h"

#include "ontology/Database.h"

namespace wz::database {

Connection::Connection(const QString& base)
    : name_(addConnection(base))
{
}

Connection::~Connection()
{
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::getDatabase() const
{
    return QSqlDatabase::database(name_, false);
}

} // namespace wz::database
