#include "ontology/Builder.h"

#include "ontology/DataKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <vector>

namespace Qel::Ontology {

namespace {

// A list this long gets a set for the duplicate check instead of a linear search.
constexpr int LONG_CHILD_LIST = 32;

const QString ZERO = QStringLiteral("0");

int clampToInt(qint64 value)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    constexpr qint64 smallest = std::numeric_limits<int>::min();
    return int(qBound(smallest, value, largest));
}

qint64 saturatedAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// A node's own count: a negative or non-integer text adds nothing.
qint64 ownCount(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// Whether `text` is the decimal text QString::number gives for a non-negative number.
bool isPlainDecimal(const QString& text)
{
    if (text.isEmpty() || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString decimalText(qint64 value)
{
    return value >= 0 && value < DataKey::SHARED_COUNTS ? DataKey::countText(int(value))
                                                        : QString::number(value);
}

// The shared text of a small count, else the text itself.
QString sharedCount(const QString& text)
{
    if (text.size() > 4 || !isPlainDecimal(text))
        return text;
    const int value = text.toInt();
    return value < DataKey::SHARED_COUNTS ? DataKey::countText(value) : text;
}

// Walks the tree below `root` children before their parent, on an explicit stack so
// that no depth overflows the call stack. A link to a node already on the current
// path closes a cycle and is dropped from its list. `finish(node, childrenSum)` gives
// a node's result; the link to it stays when `keep(result)` is true. The lists are
// compacted in place, so the remaining children keep their order.
template <class Finish, class Keep>
qint64 walkChildrenFirst(Builder::Node* root, Finish finish, Keep keep)
{
    struct Frame {
        Builder::Node* node;
        int next;
        int kept;
        qint64 sum;
    };
    std::vector<Frame> path { { root, 0, 0, 0 } };
    root->onWalkPath = true;
    for (;;) {
        Frame& frame = path.back();
        QVector<Builder::Node*>& children = frame.node->children;
        if (frame.next < children.size()) {
            Builder::Node* child = children.at(frame.next++);
            if (!child->onWalkPath) {
                child->onWalkPath = true;
                path.push_back({ child, 0, 0, 0 });
            }
            continue;
        }
        if (frame.kept < children.size())
            children.resize(frame.kept);
        Builder::Node* node = frame.node;
        const qint64 result = finish(node, frame.sum);
        node->onWalkPath = false;
        path.pop_back();
        if (path.empty())
            return result;
        Frame& parent = path.back();
        parent.sum = saturatedAdd(parent.sum, result);
        if (keep(result))
            parent.node->children[parent.kept++] = node;
    }
}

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

// The text in a variant that holds one, read in place instead of copied out.
const QString& heldText(const QVariant& value)
{
    return *static_cast<const QString*>(value.constData());
}

// Whether every entry is a text under its shared key, and a count also its shared text.
bool isStoredForm(const QMap<QString, QVariant>& data)
{
    for (auto entry = data.cbegin(); entry != data.cend(); ++entry) {
        if (entry.value().userType() != QMetaType::QString)
            return false;
        const QString& key = entry.key();
        const QString sharedKey = DataKey::intern(key);
        if (sharedKey.constData() != key.constData())
            return false;
        const QString& value = heldText(entry.value());
        if (sharedKey.constData() == DataKey::COUNT.constData()
            && sharedCount(value).constData() != value.constData())
            return false;
    }
    return true;
}

} // namespace

// --- Node -------------------------------------------------------------------------------

Builder::Node::Node(const QString& nodeId)
    : id(nodeId)
{
}

QString Builder::Node::getDataString() const
{
    QByteArray json;
    appendDataJson(json);
    return QString::fromUtf8(json);
}

void Builder::Node::appendDataJson(QByteArray& out) const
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

// --- Counter ----------------------------------------------------------------------------

Builder::Counter::Counter(Node* root, Builder* builder)
    : root_(root)
    , builder_(builder)
{
}

void Builder::Counter::setTrim(bool trim)
{
    trim_ = trim;
}

qint64 Builder::Counter::sum()
{
    return walkChildrenFirst(
        root_, [this](Node* node, qint64 childrenSum) { return finishNode(node, childrenSum); },
        [this](qint64 sum) { return !trim_ || sum >= 1; });
}

qint64 Builder::Counter::finishNode(Node* node, qint64 childrenSum)
{
    const auto countEntry = node->data.constFind(DataKey::COUNT);
    QString countText = ZERO;
    if (countEntry == node->data.constEnd())
        node->data.insert(DataKey::COUNT, ZERO);
    else
        countText = countEntry.value().toString();
    const qint64 own = ownCount(countText);
    const qint64 sum = saturatedAdd(childrenSum, own);
    // A leaf's sum is its own count: share that text instead of making another.
    const bool sameText = sum == own && isPlainDecimal(countText);
    node->data.insert(DataKey::ACCUM_COUNT, sameText ? countText : decimalText(sum));
    builder_->notifyNodesCounted(counted_++);
    return sum;
}

// --- Writer -----------------------------------------------------------------------------

Builder::Writer::Writer(const QString& fileName, Builder* builder)
    : connection_(QStringLiteral("qel-ontology-builder-writer"))
    , builder_(builder)
{
    replaceFile(fileName);
    open(fileName);
    begin();
    exec(QStringLiteral("CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)"));
    exec(QStringLiteral("CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)"));
    if (!insert_.prepare(connection_,
            QStringLiteral("INSERT INTO nodes (id, count, data) VALUES ( :id, :count, :data)")))
        throw StatementPrepareException();
    // Reserved, so that emptying it for the next row keeps its memory.
    data_.reserve(256);
}

Builder::Writer::~Writer() = default;

void Builder::Writer::replaceFile(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (file.exists() && !QFile::remove(fileName))
        throw OpenDatabaseException();
    if (!QDir().mkpath(file.absolutePath()))
        throw OpenDatabaseException();
}

void Builder::Writer::open(const QString& fileName)
{
    QSqlDatabase database = connection_.getDatabase();
    database.setDatabaseName(fileName);
    if (!database.open())
        throw OpenDatabaseException();
    // The file is rebuilt from scratch on failure, so it needs no sync; the journal stays
    // in memory so that a failed commit still rolls back.
    exec(QStringLiteral("PRAGMA synchronous=OFF"));
    exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
}

void Builder::Writer::begin()
{
    if (!connection_.getDatabase().transaction())
        throw StatementExecException();
}

void Builder::Writer::commit()
{
    if (!connection_.getDatabase().commit())
        throw StatementExecException();
}

void Builder::Writer::setCommitSize(int size)
{
    if (size > 0)
        commitSize_ = size;
}

void Builder::Writer::exec(const QString& statement)
{
    QSqlQuery query(connection_.getDatabase());
    if (!query.prepare(statement))
        throw StatementPrepareException();
    if (!query.exec())
        throw StatementExecException();
}

void Builder::Writer::insertNode(const Node& node)
{
    data_.resize(0);
    node.appendDataJson(data_);
    insert_.bindText(0, node.id);
    insert_.bindInt(1, node.children.size());
    insert_.bindUtf8(2, data_);
    if (!insert_.exec())
        throw StatementExecException();
    ++inserted_;
    if (++pending_ > commitSize_) {
        pending_ = 0;
        commit();
        begin();
    }
    builder_->notifyNodesInserted(inserted_);
}

void Builder::Writer::insertBlock(const Node& node)
{
    for (const Node* child : node.children)
        insertNode(*child);
}

void Builder::Writer::insertChildren(const Node& node)
{
    struct Frame {
        const Node* node;
        int next;
    };
    insertBlock(node);
    std::vector<Frame> path { { &node, 0 } };
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.node->children.size()) {
            path.pop_back();
            continue;
        }
        const Node* child = frame.node->children.at(frame.next++);
        insertBlock(*child);
        path.push_back({ child, 0 });
    }
}

void Builder::Writer::end(bool counted)
{
    {
        QSqlQuery query(connection_.getDatabase());
        const auto insertInfo = [&query](const QString& key, const QVariant& value) {
            if (!query.prepare(
                    QStringLiteral("INSERT INTO info (key, value) VALUES ( :key, :value)")))
                throw StatementPrepareException();
            query.bindValue(0, key);
            query.bindValue(1, value);
            if (!query.exec())
                throw StatementExecException();
        };
        insertInfo(QStringLiteral("nodes"), inserted_);
        insertInfo(QStringLiteral("counted"), counted);
    }
    commit();
}

// --- Builder ----------------------------------------------------------------------------

Builder::Builder(const QString& fileName, QObject* parent)
    : QObject(parent)
    , timer_(1000)
    , fileName_(fileName)
{
}

Builder::~Builder() = default;

Builder::Node* Builder::getNode(const QString& id)
{
    return nodes_.findOrAdd(id, [this, &id] { return &storage_.emplace_back(id); });
}

Builder::Node* Builder::findNode(const QString& id) const
{
    return nodes_.find(id);
}

void Builder::addRoot(const QString& id)
{
    root_ = getNode(id);
    acyclic_ = false;
}

void Builder::addChild(const QString& parentId, const QString& childId)
{
    addChild(getNode(parentId), getNode(childId));
}

void Builder::addChild(Node* parent, Node* child)
{
    if (parent == child) {
        root_ = parent;
        acyclic_ = false;
        return;
    }
    if (hasChild(parent, child))
        return;
    parent->children.append(child);
    const auto set = childSets_.find(parent);
    if (set != childSets_.end())
        set->insert(child);
    acyclic_ = false;
}

bool Builder::hasChild(Node* parent, Node* child)
{
    const QVector<Node*>& children = parent->children;
    if (children.size() < LONG_CHILD_LIST)
        return children.contains(child);
    auto set = childSets_.find(parent);
    if (set == childSets_.end())
        set = childSets_.insert(parent, QSet<const Node*>(children.cbegin(), children.cend()));
    return set->contains(child);
}

void Builder::addData(const QString& id, const QString& key, const QString& value)
{
    addData(getNode(id), key, value);
}

void Builder::addData(Node* node, const QString& key, const QString& value)
{
    const QString sharedKey = DataKey::intern(key);
    const bool isCount = sharedKey.constData() == DataKey::COUNT.constData();
    node->data.insert(sharedKey, isCount ? sharedCount(value) : value);
}

void Builder::addData(Node* node, const QMap<QString, QVariant>& data)
{
    // Data that already stands as the entries would be stored is shared instead of copied:
    // a replayed taxonomy then makes no second map per node.
    if (node->data.isEmpty() && isStoredForm(data)) {
        node->data = data;
        return;
    }
    for (auto entry = data.cbegin(); entry != data.cend(); ++entry)
        addData(node, entry.key(), entry.value().toString());
}

void Builder::reserveNodes(int n)
{
    nodes_.reserve(n);
}

void Builder::setWriterCommitSize(int size)
{
    if (size > 0)
        writerCommitSize_ = size;
}

void Builder::linksChanged()
{
    childSets_.clear();
    acyclic_ = true;
}

qint64 Builder::count(bool trim)
{
    if (!root_)
        throw NoRootException();
    Counter counter(root_, this);
    notifyCountingStart();
    counter.setTrim(trim);
    const qint64 total = counter.sum();
    counted_ = true;
    linksChanged();
    return total;
}

void Builder::dropCycles()
{
    walkChildrenFirst(
        root_, [](Node*, qint64) { return qint64(0); }, [](qint64) { return true; });
    linksChanged();
}

void Builder::build()
{
    if (!root_)
        throw NoRootException();
    if (!acyclic_)
        dropCycles();
    Writer writer(fileName_, this);
    notifyBuildingStart();
    writer.setCommitSize(writerCommitSize_);
    writer.insertNode(*root_);
    writer.insertChildren(*root_);
    writer.end(counted_);
}

void Builder::restartTimer(qint64 total)
{
    timer_.restart(clampToInt(total / 200));
}

bool Builder::isTime(qint64 value)
{
    return timer_.isTime(clampToInt(value));
}

void Builder::notifyCountingStart()
{
    const int total = nodes_.size();
    restartTimer(total);
    emit signalCountingStart(total);
}

void Builder::notifyNodesCounted(int nodes)
{
    if (isTime(nodes))
        emit signalNodesCounted(nodes);
}

void Builder::notifyBuildingStart()
{
    const qint64 total = counted_ && root_
        ? root_->data.value(DataKey::ACCUM_COUNT).toString().toLongLong()
        : nodes_.size();
    restartTimer(total);
    emit signalBuildingStart(clampToInt(total));
}

void Builder::notifyNodesInserted(int nodes)
{
    if (isTime(nodes))
        emit signalNodesInserted(nodes);
}

} // namespace Qel::Ontology
