#include "ontology/NodeDataJson.h"

#include "ontology/DataKey.h"
#include "ontology/HeldText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Qel::Ontology {

namespace {

// Keys with letters beyond ASCII may sort differently in QJsonObject than in QMap.
bool isAsciiKey(const QString& key)
{
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Writes one code unit or a surrogate pair in UTF-8 and returns the end of what it wrote.
char* putUtf8(char* out, uint code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xc0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        *out++ = char(0xe0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3f));
        *out++ = char(0x80 | (code & 0x3f));
    } else {
        *out++ = char(0xf0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3f));
        *out++ = char(0x80 | ((code >> 6) & 0x3f));
        *out++ = char(0x80 | (code & 0x3f));
    }
    return out;
}

char* putEscape(char* out, char letter)
{
    *out++ = '\\';
    *out++ = letter;
    return out;
}

char* putHexEscape(char* out, ushort u)
{
    static const char digits[] = "0123456789abcdef";
    out = putEscape(out, 'u');
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = digits[(u >> shift) & 0xf];
    return out;
}

// One character that JSON cannot hold as it is: short forms where JSON has them, \u00XX
// for other control characters.
char* putEscaped(char* out, ushort u)
{
    switch (u) {
    case '"':
        return putEscape(out, '"');
    case '\\':
        return putEscape(out, '\\');
    case '\b':
        return putEscape(out, 'b');
    case '\f':
        return putEscape(out, 'f');
    case '\n':
        return putEscape(out, 'n');
    case '\r':
        return putEscape(out, 'r');
    case '\t':
        return putEscape(out, 't');
    default:
        return putHexEscape(out, u);
    }
}

// Writes `text` as a JSON string in UTF-8, escaped as QJsonDocument escapes: a lone
// surrogate becomes \uXXXX, everything else beyond ASCII stays as it is. Needs room for
// MAX_UNIT_BYTES per code unit and two quotes; returns the end of what it wrote.
constexpr int MAX_UNIT_BYTES = 6; // \uXXXX

char* putJsonString(char* o, const QString& text)
{
    *o++ = '"';
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p != end) {
        const ushort u = (p++)->unicode();
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\')
            *o++ = char(u);
        else if (!QChar::isSurrogate(u))
            o = u < 0x20 || u == '"' || u == '\\' ? putEscaped(o, u) : putUtf8(o, u);
        else if (QChar::isHighSurrogate(u) && p != end && p->isLowSurrogate())
            o = putUtf8(o, QChar::surrogateToUcs4(u, (p++)->unicode()));
        else
            o = putHexEscape(o, u);
    }
    *o++ = '"';
    return o;
}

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

// The toolkit's parser drops a U+FEFF that opens a string, as if it began a document; the
// writer writes it as it is and the fast path keeps it. As an escape the toolkit keeps it too.
QByteArray keepingOpeningMarks(const QString& text)
{
    const QString opening = QString(QLatin1Char('"')) + QChar(0xfeff);
    if (!text.contains(opening))
        return text.toUtf8();
    return QString(text).replace(opening, QStringLiteral("\"\\ufeff")).toUtf8();
}

} // namespace

void NodeDataJson::append(const DataMap& data, QByteArray& out)
{
    // Room for the longest form first, so that the texts are written without a check each.
    int room = 2;
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        if (it.value().userType() != QMetaType::QString || !isAsciiKey(it.key())) {
            out += QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact);
            return;
        }
        room += MAX_UNIT_BYTES * (it.key().size() + heldText(it.value()).size()) + 6;
    }
    const int start = out.size();
    out.resize(start + room);
    char* o = out.data() + start;
    *o++ = '{';
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        if (it != data.cbegin())
            *o++ = ',';
        o = putJsonString(o, it.key());
        *o++ = ':';
        o = putJsonString(o, heldText(it.value()));
    }
    *o++ = '}';
    out.resize(int(o - out.constData()));
}

bool NodeDataJson::parseStored(std::string_view utf8, DataMap& map)
{
    return parsePlainObject(utf8.data(), utf8.data() + utf8.size(), map);
}

NodeDataJson::DataMap NodeDataJson::parse(const QString& text)
{
    QMap<QString, QVariant> map;
    if (parsePlainObject(text.constData(), text.constData() + text.size(), map))
        return map;
    const QJsonDocument document = QJsonDocument::fromJson(keepingOpeningMarks(text));
    return document.isObject() ? document.object().toVariantMap() : QMap<QString, QVariant>();
}

} // namespace Qel::Ontology
