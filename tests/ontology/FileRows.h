/*
 * Lets tests look at and prepare SQLite files with plain SQL. One helper reads the rows of the
 * nodes and info tables into lists, one runs statements to make a file, and one blanks a page to
 * damage it. Each opens a connection under its own name inside an inner block, so the database and
 * query objects are gone before removeDatabase() drops that name; otherwise Qt would warn that the
 * connection is still in use.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace wz::test {

// The raw content of an ontology file, read on a connection of the test's own.
struct FileRows {
    struct Row {
        QString id;
        qint64 count = 0;
        QByteArray data; // the stored UTF-8 bytes
        // The three names are joined without a separator, for example "textintegertext".
        QString types; // SQLite's storage classes of the three columns
    };

    QList<Row> nodes;
    QStringList info; // "key=value:type", in row order

    QStringList ids() const
    {
        QStringList result;
        for (const Row& row : nodes)
            result << row.id;
        return result;
    }

    QList<qint64> counts() const
    {
        QList<qint64> result;
        for (const Row& row : nodes)
            result << row.count;
        return result;
    }

    // A file that does not open, or a table that cannot be read, leaves its list empty instead of
    // reporting an error.
    static FileRows read(const QString& fileName)
    {
        const QString name = QStringLiteral("test-file-rows");
        FileRows rows;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(fileName);
            // Read-only mode also keeps SQLite from creating a missing file.
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (database.open()) {
                QSqlQuery query(database);
                // The cast hands over the stored bytes without a detour through QString, while
                // typeof() looks at the column before the cast and so reports how the value was
                // really stored.
                query.exec(
                    QStringLiteral("SELECT id, count, CAST(data AS BLOB), typeof(id) || "
                                   "typeof(count) || typeof(data) FROM nodes ORDER BY rowid"));
                while (query.next()) {
                    rows.nodes << Row { query.value(0).toString(), query.value(1).toLongLong(),
                        query.value(2).toByteArray(), query.value(3).toString() };
                }
                query.exec(
                    QStringLiteral("SELECT key, value, typeof(value) FROM info ORDER BY rowid"));
                while (query.next()) {
                    rows.info << query.value(0).toString() + QLatin1Char('=')
                            + query.value(1).toString() + QLatin1Char(':')
                            + query.value(2).toString();
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return rows;
    }

    // Runs statements on a file of the test's own making.
    static bool execute(const QString& fileName, const QStringList& statements)
    {
        const QString name = QStringLiteral("test-file-maker");
        bool ok = true;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(fileName);
            ok = database.open();
            for (const QString& statement : statements) {
                QSqlQuery query(database);
                // After the first failure the remaining statements are skipped. What ran before is
                // not rolled back here.
                ok = ok && query.exec(statement);
            }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // Overwrites the first page of a table's rows with zeros, as a failing disk might: the
    // file still opens and its other tables still read.
    static bool zeroRootPage(const QString& fileName, const QString& table)
    {
        const QString name = QStringLiteral("test-page-finder");
        // Stays 0 when the file does not open or has no such table, and the function then returns
        // false without writing.
        qint64 page = 0;
        qint64 pageSize = 0;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(fileName);
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            const bool open = database.open();
            QSqlQuery query(database);
            if (open
                && query.prepare(
                    QStringLiteral("SELECT rootpage, (SELECT page_size FROM "
                                   "pragma_page_size) FROM sqlite_master WHERE name = ?"))) {
                query.addBindValue(table);
                if (query.exec() && query.next()) {
                    page = query.value(0).toLongLong();
                    pageSize = query.value(1).toLongLong();
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        // Page 1 holds the file header and the schema, so it is refused. Page 3 with a page size
        // of 4096 starts at byte 8192. ReadWrite keeps the rest of the file, where WriteOnly would
        // truncate it.
        QFile file(fileName);
        // Pages count from 1.
        return page > 1 && pageSize > 0 && file.open(QIODevice::ReadWrite)
            && file.seek((page - 1) * pageSize)
            && file.write(QByteArray(int(pageSize), '\0')) == pageSize;
    }
};

} // namespace wz::test
