#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wz::database {

// A database connection registered for the lifetime of this object under a name of its
// own. Every QSqlQuery, QSqlDatabase copy and Statement on it must be gone before it is
// destroyed.
class Connection {
public:
    // A statement run through SQLite's own interface on the connection's open handle, for
    // statements run millions of times, where the SQL module's cost per row would dominate.
    // Binding, running and reading behave as a QSqlQuery on the same connection does.
    class Statement {
    public:
        Statement() = default;
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // False when the connection is no open SQLite database or the text does not prepare.
        bool prepare(const Connection& connection, const QString& text);

        // Positional values counted from 0. A failed bind makes the next exec fail. Texts are
        // not copied: they must stay unchanged until exec has returned.
        void bindInt(int index, int value);
        void bindInt64(int index, qint64 value);
        // As the SQL module binds a QString: the same text, or NULL for a null one.
        void bindText(int index, const QString& text);
        void bindUtf8(int index, const QByteArray& text);

        // Runs the statement, fetching the first row of a query; false on failure.
        bool exec();
        // Steps to the next row; false after the last one and on failure.
        bool next();

        // The current row's column as the SQL module gives it.
        QVariant value(int column) const;
        // The column's integer; none when it holds another storage class (an INTEGER column
        // keeps as it came a value it cannot convert without loss: text, a real, NULL, a blob).
        std::optional<qint64> integer(int column) const;
        // value(column).toString(), read without a conversion when the text is ASCII.
        QString text(int column) const;
        // The UTF-8 bytes of a text column, without a copy: valid until the next step; a view
        // on no data when the column holds no text.
        std::string_view utf8Text(int column) const;

    private:
        void bound(int result);
        int step();
        void stop();

        sqlite3_stmt* statement_ = nullptr;
        // Bound ASCII texts, one per parameter.
        std::vector<std::string> asciiTexts_;
        bool bindFailed_ = false;
        bool running_ = false;
        // exec fetched a row that next has not yet handed out.
        bool rowPending_ = false;
    };

    explicit Connection(const QString& base);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& getName() const { return name_; }
    QSqlDatabase getDatabase() const;
    // Opens the file read-only, so that a missing file is an error instead of a new empty
    // database.
    bool openReadOnly(const QString& fileName) const;
    // The open connection's SQLite handle; null when it is not open or not SQLite.
    sqlite3* getHandle() const;

private:
    QString name_;
};

} // namespace wz::database
