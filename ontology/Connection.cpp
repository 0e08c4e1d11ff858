/*
 * Registers a Qt SQL connection under a free name and runs prepared statements straight on its
 * SQLite handle. The object keeps only the name and looks the connection up afresh in each call,
 * so prepare succeeds only once the connection is open. A statement goes through prepare, the
 * binds, exec, then next before each row is read; each bind and each exec first resets a run still
 * under way. Flags carry the state between those calls: a failed bind, a run that needs a reset, a
 * row exec has already fetched.
 */
#include "ontology/Connection.h"

#include "ontology/Database.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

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
    // With true, the default, a mere look-up would try to open a closed connection.
    return QSqlDatabase::database(name_, false);
}

bool Connection::openReadOnly(const QString& fileName) const
{
    QSqlDatabase database = getDatabase();
    // The local object shares the registered connection, so these settings reach it; both take
    // effect only at open().
    database.setDatabaseName(fileName);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return database.open();
}

sqlite3* Connection::getHandle() const
{
    const QSqlDatabase database = getDatabase();
    if (!database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // Another driver's variant holds a different type, which the cast below would misread.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// --- Statement --------------------------------------------------------------------------

Connection::Statement::~Statement()
{
    // Before the connection closes: SQLite refuses to close a handle with live statements.
    sqlite3_finalize(statement_);
}

bool Connection::Statement::prepare(const Connection& connection, const QString& text)
{
    sqlite3* handle = connection.getHandle();
    if (!handle)
        return false;
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    running_ = rowPending_ = bindFailed_ = false;
    const QByteArray utf8 = text.toUtf8();
    // Text with no statement in it, such as a lone comment, gives SQLITE_OK and a null statement.
    if (sqlite3_prepare_v2(handle, utf8.constData(), utf8.size(), &statement_, nullptr) != SQLITE_OK
        || !statement_)
        return false;
    // Sized once: the bound texts must stay where they are.
    asciiTexts_.assign(size_t(sqlite3_bind_parameter_count(statement_)), std::string());
    return true;
}

void Connection::Statement::stop()
{
    if (running_)
        sqlite3_reset(statement_);
    running_ = rowPending_ = false;
}

void Connection::Statement::bound(int result)
{
    // Kept until the next exec or prepare; a later good bind does not clear it.
    if (result != SQLITE_OK)
        bindFailed_ = true;
}

void Connection::Statement::bindInt(int index, int value)
{
    stop();
    bound(sqlite3_bind_int(statement_, index + 1, value));
}

void Connection::Statement::bindInt64(int index, qint64 value)
{
    stop();
    bound(sqlite3_bind_int64(statement_, index + 1, value));
}

void Connection::Statement::bindText(int index, const QString& text)
{
    stop();
    // The SQL module stores a null text as NULL.
    if (text.isNull()) {
        bound(sqlite3_bind_null(statement_, index + 1));
        return;
    }
    // An ASCII text, the usual case, goes in as the same bytes without SQLite's conversion,
    // from a buffer kept for the parameter, so that no row allocates.
    if (size_t(index) < asciiTexts_.size()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        // stop() above has ended any run, so nothing reads the buffer while it is overwritten.
        std::string& ascii = asciiTexts_[size_t(index)];
        ascii.resize(size_t(text.size()));
        std::transform(
            text.cbegin(), text.cend(), ascii.begin(), [](QChar c) { return char(c.unicode()); });
        bound(sqlite3_bind_text(statement_, index + 1, ascii.data(), text.size(), SQLITE_STATIC));
        return;
    }
    bound(sqlite3_bind_text16(
        statement_, index + 1, text.utf16(), text.size() * int(sizeof(QChar)), SQLITE_STATIC));
}

void Connection::Statement::bindUtf8(int index, const QByteArray& text)
{
    stop();
    // A null QByteArray still has a non-null constData(), so it binds as empty text, not NULL.
    bound(sqlite3_bind_text(statement_, index + 1, text.constData(), text.size(), SQLITE_STATIC));
}

int Connection::Statement::step()
{
    running_ = true;
    const int result = sqlite3_step(statement_);
    // Reset at once when done, so a finished statement holds no lock.
    if (result != SQLITE_ROW)
        stop();
    return result;
}

bool Connection::Statement::exec()
{
    stop();
    const bool bindFailed = std::exchange(bindFailed_, false);
    if (!statement_ || bindFailed)
        return false;
    const int result = step();
    // With two rows, exec fetches the first, next hands it out without a step, the second next
    // steps to row two, and the third meets SQLITE_DONE and returns false.
    rowPending_ = result == SQLITE_ROW;
    return result == SQLITE_ROW || result == SQLITE_DONE;
}

bool Connection::Statement::next()
{
    if (rowPending_) {
        rowPending_ = false;
        return true;
    }
    // After the last row running_ is false; stepping again would start the statement over.
    return running_ && step() == SQLITE_ROW;
}

QVariant Connection::Statement::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
            sqlite3_column_bytes(statement_, column));
    default:
        // Fetched before the size, since this call converts the text to UTF-16, the form measured
        // next: 6 bytes make 3 QChars.
        const void* text = sqlite3_column_text16(statement_, column);
        return QString(static_cast<const QChar*>(text),
            sqlite3_column_bytes16(statement_, column) / int(sizeof(QChar)));
    }
}

std::optional<qint64> Connection::Statement::integer(int column) const
{
    // Checked first because SQLite would convert: the text 12abc would read as 12.
    if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER)
        return std::nullopt;
    return qint64(sqlite3_column_int64(statement_, column));
}

QString Connection::Statement::text(int column) const
{
    const std::string_view utf8 = utf8Text(column);
    // The data is null for a column that is no text, which leaves the conversion to value(); empty
    // text has data and passes as ASCII.
    const bool ascii = utf8.data()
        && std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::fromLatin1(utf8.data(), int(utf8.size())) : value(column).toString();
}

std::string_view Connection::Statement::utf8Text(int column) const
{
    if (sqlite3_column_type(statement_, column) != SQLITE_TEXT)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return { text, size_t(sqlite3_column_bytes(statement_, column)) };
}

} // namespace wz::database
