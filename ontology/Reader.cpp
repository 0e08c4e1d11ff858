#include "ontology/Reader.h"

#include "ontology/DataKey.h"
#include "ontology/Ontology.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <string_view>
#include <vector>

namespace Qel::Ontology {

namespace {

// The parser below reads the writer's form from UTF-8 bytes (ASCII only: any other byte
// hands the text over to the UTF-16 reading, so both give the same result) or from UTF-16.
ushort unit(char c)
{
    return uchar(c);
}

ushort unit(QChar c)
{
    return c.unicode();
}

// A code unit copied into a string as it is.
bool isPlain(char c)
{
    const uchar u = uchar(c);
    return u >= 0x20 && u < 0x80 && u != '"' && u != '\\';
}

bool isPlain(QChar c)
{
    const ushort u = c.unicode();
    return u >= 0x20 && u != '"' && u != '\\' && !QChar::isSurrogate(u);
}

void appendRun(QString& out, const char* run, int size)
{
    out.append(QLatin1String(run, size));
}

void appendRun(QString& out, const QChar* run, int size)
{
    out.append(run, size);
}

QString makeString(const char* run, int size)
{
    return QString::fromLatin1(run, size);
}

QString makeString(const QChar* run, int size)
{
    return QString(run, size);
}

// The shared text of a small count, so that reading millions of rows does not make a
// copy of "0" or "1" for each; null for any other text.
template <class Char> const QString* sharedCount(const Char* run, int size)
{
    if (size < 1 || size > 4 || (size > 1 && unit(*run) == '0'))
        return nullptr;
    int value = 0;
    for (const Char* p = run; p != run + size; ++p) {
        const ushort u = unit(*p);
        if (u < '0' || u > '9')
            return nullptr;
        value = value * 10 + (u - '0');
    }
    return value < DataKey::SHARED_COUNTS ? &DataKey::countText(value) : nullptr;
}

int hexValue(ushort u)
{
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One \uXXXX escape whose value is no surrogate; surrogates are left to the full
// parser.
template <class Char> bool parseHexEscape(const Char*& p, const Char* end, QString& out)
{
    if (end - p < 4)
        return false;
    ushort u = 0;
    for (int i = 0; i < 4; ++i, ++p) {
        const int digit = hexValue(unit(*p));
        if (digit < 0)
            return false;
        u = ushort(u * 16 + digit);
    }
    if (QChar::isSurrogate(u))
        return false;
    out += QChar(u);
    return true;
}

template <class Char> bool parseEscape(const Char*& p, const Char* end, QString& out)
{
    if (p == end)
        return false;
    switch (unit(*p++)) {
    case '"':
        out += QLatin1Char('"');
        return true;
    case '\\':
        out += QLatin1Char('\\');
        return true;
    case '/':
        out += QLatin1Char('/');
        return true;
    case 'b':
        out += QLatin1Char('\b');
        return true;
    case 'f':
        out += QLatin1Char('\f');
        return true;
    case 'n':
        out += QLatin1Char('\n');
        return true;
    case 'r':
        out += QLatin1Char('\r');
        return true;
    case 't':
        out += QLatin1Char('\t');
        return true;
    case 'u':
        return parseHexEscape(p, end, out);
    default:
        return false;
    }
}

template <class Char> bool parseString(const Char*& p, const Char* end, QString& out)
{
    if (p == end || unit(*p) != '"')
        return false;
    ++p;
    for (;;) {
        const Char* run = p;
        while (p != end && isPlain(*p))
            ++p;
        if (p == end)
            return false;
        const ushort u = unit(*p++);
        if (u == '"' && out.isEmpty()) {
            // The usual text without escapes: one allocation of the exact size, or none.
            const int size = int(p - 1 - run);
            const QString* shared = sharedCount(run, size);
            out = shared ? *shared : makeString(run, size);
            return true;
        }
        appendRun(out, run, int(p - 1 - run));
        if (u == '"')
            return true;
        if (u == '\\') {
            if (!parseEscape(p, end, out))
                return false;
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(unit(*p))) {
            out += QChar(u);
            out += QChar(unit(*p++));
        } else {
            return false;
        }
    }
}

// A key without escapes that is one of the known keys becomes its shared constant, so
// reading millions of rows does not make a copy of the same key for each.
template <class Char> bool parseKey(const Char*& p, const Char* end, QString& out)
{
    if (p != end && unit(*p) == '"') {
        const Char* const start = p + 1;
        const Char* close = start;
        while (close != end && isPlain(*close))
            ++close;
        if (close != end && unit(*close) == '"') {
            const int length = int(close - start);
            const auto sameUnit = [](Char a, QChar b) { return unit(a) == b.unicode(); };
            for (const QString* known : { &DataKey::COUNT, &DataKey::ACCUM_COUNT,
                     &DataKey::SCIENTIFIC_NAME, &DataKey::PERCENTAGE }) {
                if (known->size() == length
                    && std::equal(start, close, known->constData(), sameUnit)) {
                    out = *known;
                    p = close + 1;
                    return true;
                }
            }
        }
    }
    return parseString(p, end, out);
}

// The form the writer stores: an object of strings without white space, keys
// ascending. Anything else is left to the full parser, so results never differ.
template <class Char>
bool parsePlainObject(const Char* p, const Char* end, QMap<QString, QVariant>& map)
{
    if (p == end || unit(*p++) != '{')
        return false;
    if (p != end && unit(*p) == '}')
        return p + 1 == end;
    for (;;) {
        QString key;
        QString value;
        if (!parseKey(p, end, key) || p == end || unit(*p++) != ':' || !parseString(p, end, value))
            return false;
        if (!map.isEmpty() && !(map.lastKey() < key))
            return false;
        map.insert(key, value);
        if (p == end)
            return false;
        const ushort c = unit(*p++);
        if (c == '}')
            return p == end;
        if (c != ',')
            return false;
    }
}

QMap<QString, QVariant> parseData(const QString& text)
{
    QMap<QString, QVariant> map;
    if (parsePlainObject(text.constData(), text.constData() + text.size(), map))
        return map;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object().toVariantMap() : QMap<QString, QVariant>();
}

// The writer's form is parsed straight from the stored bytes; anything else as the SQL
// module hands it over.
QMap<QString, QVariant> readData(const wz::database::Connection::Statement& query, int column)
{
    const std::string_view utf8 = query.utf8Text(column);
    QMap<QString, QVariant> map;
    if (parsePlainObject(utf8.data(), utf8.data() + utf8.size(), map))
        return map;
    return parseData(query.value(column).toString());
}

} // namespace

Reader::Reader(const Ontology& ontology, const Position& position)
    : connection_(QStringLiteral("qel-ontology-reader"))
    , currentRow_(position.nodeRow)
    , childrenStart_(position.childrenRow)
{
    QSqlDatabase database = connection_.getDatabase();
    database.setDatabaseName(ontology.getFileName());
    // Read-only, so a missing file is an error instead of a new empty database.
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open())
        throw OntologyOpenException();
    // Steps forward only.
    if (!query_.prepare(connection_,
            QStringLiteral("SELECT id, count, data FROM nodes LIMIT -1 OFFSET :offset")))
        throw QueryExecutionException();
    query_.bindInt(0, position.nodeRow);
    if (!query_.exec())
        throw QueryExecutionException();
}

Reader::~Reader() = default;

Reader::Node Reader::readRow()
{
    if (!query_.next())
        throw InvalidEndException();
    Node node;
    node.id = query_.text(0);
    node.childCount = query_.intValue(1);
    node.data = readData(query_, 2);
    node.row = currentRow_++;
    return node;
}

void Reader::skipRow()
{
    if (!query_.next())
        throw InvalidEndException();
    ++currentRow_;
}

void Reader::skipTo(int row)
{
    if (currentRow_ >= row)
        return;
    // The query runs again from the last row to skip, so SQLite steps over the rows
    // before it without handing them out; reading that row proves they all exist.
    query_.bindInt(0, row - 1);
    if (!query_.exec())
        throw QueryExecutionException();
    currentRow_ = row - 1;
    skipRow();
}

void Reader::read()
{
    // The path from the start node down, each with its children block; an explicit stack,
    // so no depth of the file overflows the call stack.
    struct Frame {
        Node node;
        std::vector<Node> children;
        size_t next = 0;
    };
    std::vector<Frame> path;
    const auto enter = [this, &path](Node node) {
        openNode(node.id, node.data, Position(node.row, currentRow_));
        Frame frame { std::move(node), {}, 0 };
        // Bounded: a damaged count must not reserve more than the file can hold.
        frame.children.reserve(size_t(qBound(0, frame.node.childCount, 4096)));
        for (int i = 0; i < frame.node.childCount; ++i)
            frame.children.push_back(readRow());
        path.push_back(std::move(frame));
    };

    Node start = readRow();
    skipTo(childrenStart_);
    enter(std::move(start));
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next < frame.children.size()) {
            enter(std::move(frame.children[frame.next++]));
            continue;
        }
        closeNode(frame.node.id, frame.node.data);
        path.pop_back();
    }
}

} // namespace Qel::Ontology
