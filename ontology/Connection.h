#pragma once

#include <QSqlDatabase>
#include <QString>

namespace wz::database {

// A database connection registered for the lifetime of this object under a name of its
// own. Every QSqlQuery and QSqlDatabase copy on it must be gone before it is destroyed.
class Connection {
public:
    explicit Connection(const QString& base);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& getName() const { return name_; }
    QSqlDatabase getDatabase() const;

private:
    QString name_;
};

} // namespace wz::database
