#include "ontology/Reader.h"

#include "ontology/DataKey.h"
#include "ontology/Ontology.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace Qel::Ontology {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// One \uXXXX escape whose value is no surrogate; surrogates are left to the full
// parser.
bool parseHexEscape(const QChar*& p, const QChar* end, QString& out)
{
    if (end - p < 4)
        return false;
    ushort u = 0;
    for (int i = 0; i < 4; ++i, ++p) {
        if (!isHexDigit(*p))
            return false;
        u = ushort(u * 16 + QString(*p).toUShort(nullptr, 16));
    }
    if (QChar::isSurrogate(u))
        return false;
    out += QChar(u);
    return true;
}

bool parseEscape(const QChar*& p, const QChar* end, QString& out)
{
    if (p == end)
        return false;
    switch ((p++)->unicode()) {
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

bool isPlainChar(ushort u)
{
    return u >= 0x20 && u != '"' && u != '\\' && !QChar::isSurrogate(u);
}

bool parseString(const QChar*& p, const QChar* end, QString& out)
{
    if (p == end || *p != QLatin1Char('"'))
        return false;
    ++p;
    for (;;) {
        const QChar* run = p;
        while (p != end && isPlainChar(p->unicode()))
            ++p;
        if (p == end)
            return false;
        const ushort u = (p++)->unicode();
        if (u == '"' && out.isEmpty()) {
            // The usual text without escapes: one allocation of the exact size.
            out = QString(run, int(p - 1 - run));
            return true;
        }
        out.append(run, int(p - 1 - run));
        if (u == '"')
            return true;
        if (u == '\\') {
            if (!parseEscape(p, end, out))
                return false;
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(p->unicode())) {
            out += QChar(u);
            out += *p++;
        } else {
            return false;
        }
    }
}

// A key without escapes that is one of the known keys becomes its shared constant, so
// reading millions of rows does not make a copy of the same key for each.
bool parseKey(const QChar*& p, const QChar* end, QString& out)
{
    if (p != end && *p == QLatin1Char('"')) {
        const QChar* const start = p + 1;
        const QChar* close = start;
        while (close != end && isPlainChar(close->unicode()))
            ++close;
        if (close != end && *close == QLatin1Char('"')) {
            const int length = int(close - start);
            for (const QString* known : { &DataKey::COUNT, &DataKey::ACCUM_COUNT,
                     &DataKey::SCIENTIFIC_NAME, &DataKey::PERCENTAGE }) {
                if (known->size() == length && std::equal(start, close, known->constData())) {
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
bool parsePlainObject(const QString& text, QMap<QString, QVariant>& map)
{
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    if (p == end || *p++ != QLatin1Char('{'))
        return false;
    if (p != end && *p == QLatin1Char('}'))
        return p + 1 == end;
    for (;;) {
        QString key;
        QString value;
        if (!parseKey(p, end, key) || p == end || *p++ != QLatin1Char(':')
            || !parseString(p, end, value))
            return false;
        if (!map.isEmpty() && !(map.lastKey() < key))
            return false;
        map.insert(map.cend(), key, value);
        if (p == end)
            return false;
        const QChar c = *p++;
        if (c == QLatin1Char('}'))
            return p == end;
        if (c != QLatin1Char(','))
            return false;
    }
}

QMap<QString, QVariant> parseData(const QString& text)
{
    QMap<QString, QVariant> map;
    if (parsePlainObject(text, map))
        return map;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object().toVariantMap() : QMap<QString, QVariant>();
}

} // namespace

Reader::Position::Position(int nodeRow, int childrenRow)
    : nodeRow(nodeRow)
    , childrenRow(childrenRow)
{
}

bool Reader::Position::operator==(const Position& other) const
{
    return nodeRow == other.nodeRow && childrenRow == other.childrenRow;
}

Reader::Reader(const Ontology& ontology, const Position& position)
    : connection_(QStringLiteral("qel-ontology-reader"))
    , currentRow_(position.nodeRow)
    , childrenStart_(position.childrenRow)
{
    {
        QSqlDatabase database = connection_.getDatabase();
        database.setDatabaseName(ontology.getFileName());
        // Read-only, so a missing file is an error instead of a new empty database.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open())
            throw OntologyOpenException();
        query_ = QSqlQuery(database);
    }
    query_.setForwardOnly(true);
    if (!query_.prepare(
            QStringLiteral("SELECT id, count, data FROM nodes LIMIT -1 OFFSET :offset")))
        throw QueryExecutionException();
    query_.bindValue(0, position.nodeRow);
    if (!query_.exec())
        throw QueryExecutionException();
}

Reader::~Reader() = default;

Reader::Node Reader::readRow()
{
    if (!query_.next())
        throw InvalidEndException();
    Node node;
    node.id = query_.value(0).toString();
    node.childCount = query_.value(1).toInt();
    node.data = parseData(query_.value(2).toString());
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
    query_.bindValue(0, row - 1);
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
