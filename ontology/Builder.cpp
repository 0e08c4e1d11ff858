#include "ontology/Builder.h"

#include "ontology/DataKey.h"
#include "ontology/HeldText.h"
#include "ontology/NodeDataJson.h"
#include "ontology/StagedFile.h"
#include "ontology/TreeWalk.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <utility>

namespace Qel::Ontology {

namespace {

int clampToInt(qint64 value)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    constexpr qint64 smallest = std::numeric_limits<int>::min();
    return int(qBound(smallest, value, largest));
}

// The store's files may lie in folders yet to be made; the staged file makes none.
bool makeFolderOf(const QString& fileName)
{
    return QDir().mkpath(QFileInfo(fileName).absolutePath());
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
            && DataKey::sharedCount(value).constData() != value.constData())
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
    NodeDataJson::append(data, out);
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

// A node keeps its first parent, so that a damaged input cannot put it in the tree twice: a
// later link to another parent is dropped, and so is the same link made again. A node that
// is its own parent is the root, and only the first one is, so that a damaged row after the
// real root cannot throw the tree away; the root has no parent but itself.
void Builder::addChild(Node* parent, Node* child)
{
    const bool selfLink = parent == child;
    if (child->hasParent || child == root_ || (selfLink && root_))
        return;
    if (selfLink) {
        root_ = child;
    } else {
        parent->children.append(child);
        child->hasParent = true;
    }
    acyclic_ = false;
}

void Builder::addData(const QString& id, const QString& key, const QString& value)
{
    addData(getNode(id), key, value);
}

void Builder::addData(Node* node, const QString& key, const QString& value)
{
    const QString sharedKey = DataKey::intern(key);
    const bool isCount = sharedKey.constData() == DataKey::COUNT.constData();
    node->data.insert(sharedKey, isCount ? DataKey::sharedCount(value) : value);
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

void Builder::addLeftOutNodes(int n)
{
    leftOut_ += n;
}

void Builder::setWriterCommitSize(int size)
{
    if (size > 0)
        writerCommitSize_ = size;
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
    acyclic_ = true;
    return total;
}

void Builder::dropCycles()
{
    walkChildrenFirst(
        root_, [](Node*, qint64) { return qint64(0); }, [](qint64) { return true; });
    acyclic_ = true;
}

void Builder::setStopCheck(std::function<bool()> shouldStop)
{
    shouldStop_ = std::move(shouldStop);
}

bool Builder::build()
{
    if (!root_)
        throw NoRootException();
    if (!acyclic_)
        dropCycles();
    wz::StagedFile file(fileName_);
    if (!makeFolderOf(fileName_) || !file.open())
        throw OpenDatabaseException();
    write(file.stagedPath());
    if (shouldStop_ && shouldStop_())
        return false;
    if (!file.commit())
        throw CommitFileException();
    return true;
}

// The writer closes the database when it goes, before the file is committed.
void Builder::write(const QString& fileName)
{
    Writer writer(fileName, this);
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
    const int total = nodes_.size() + leftOut_;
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
