#include "ontology/SparseReplay.h"

#include "ontology/BuilderSource.h"
#include "ontology/Reader.h"

#include <QThread>

#include <algorithm>
#include <functional>
#include <limits>
#include <thread>

namespace Qel::Ontology {

namespace {

// Ids compare as bytes here; the whole replay compares them as texts, which is the same
// for ASCII only.
bool isAscii(std::string_view text)
{
    return std::all_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <class T> void append(std::vector<T>& to, const std::vector<T>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

SparseReplay::SparseReplay(const QString& fileName, const QStringList& laterIds)
    : fileName_(fileName)
    , connection_(QStringLiteral("qel-ontology-sparse-replay"))
{
    size_t size = 16;
    while (size < size_t(laterIds.size()) * 2)
        size *= 2;
    wanted_.assign(size, 0);
    for (const QString& id : laterIds) {
        const QByteArray utf8 = id.toUtf8();
        addWanted(hashOf(std::string_view(utf8.constData(), size_t(utf8.size()))));
    }
}

quint64 SparseReplay::hashOf(std::string_view id)
{
    return std::hash<std::string_view>()(id) | (quint64(1) << 63);
}

void SparseReplay::addWanted(quint64 hash)
{
    const size_t mask = wanted_.size() - 1;
    size_t slot = hash & mask;
    while (wanted_[slot] != 0 && wanted_[slot] != hash)
        slot = (slot + 1) & mask;
    wanted_[slot] = hash;
}

bool SparseReplay::isWanted(quint64 hash) const
{
    const size_t mask = wanted_.size() - 1;
    for (size_t slot = hash & mask; wanted_[slot] != 0; slot = (slot + 1) & mask) {
        if (wanted_[slot] == hash)
            return true;
    }
    return false;
}

bool SparseReplay::scan()
{
    if (!connection_.openReadOnly(fileName_) || !readRows() || !findParents() || !hasUniqueIds())
        return false;
    markAncestors();
    return true;
}

// The table is read in a few ranges of row ids at once, one connection each; row id
// order is the order in which the whole replay reads the rows.
bool SparseReplay::readRows()
{
    wz::database::Connection::Statement bounds;
    if (!bounds.prepare(connection_, QStringLiteral("SELECT min(rowid), max(rowid) FROM nodes"))
        || !bounds.exec() || !bounds.next())
        return false;
    const std::optional<qint64> lowest = bounds.integer(0);
    const std::optional<qint64> highest = bounds.integer(1);
    if (!lowest || !highest)
        return false;
    const quint64 span = quint64(*highest) - quint64(*lowest);
    const int partCount = qBound(1, QThread::idealThreadCount(), 4);
    const quint64 step = span / quint64(partCount) + 1;
    std::vector<Part> parts(static_cast<size_t>(partCount));
    std::vector<std::thread> threads;
    for (int i = 0; i < partCount && quint64(i) * step <= span; ++i) {
        const qint64 first = qint64(quint64(*lowest) + quint64(i) * step);
        const qint64 last = qint64(quint64(*lowest) + qMin(span, quint64(i + 1) * step - 1));
        threads.emplace_back(
            [this, first, last, &part = parts[size_t(i)]] { readPart(first, last, part); });
    }
    for (std::thread& thread : threads)
        thread.join();
    parts.resize(threads.size());
    return joinParts(parts);
}

void SparseReplay::readPart(qint64 first, qint64 last, Part& part) const
{
    const wz::database::Connection connection(QStringLiteral("qel-ontology-sparse-scan"));
    wz::database::Connection::Statement query;
    if (!connection.openReadOnly(fileName_)
        || !query.prepare(connection,
            QStringLiteral("SELECT id, count, instr(data, '\"count\"'), rowid FROM nodes"
                           " WHERE rowid BETWEEN ? AND ?")))
        return;
    query.bindInt64(0, first);
    query.bindInt64(1, last);
    if (!query.exec())
        return;
    while (query.next()) {
        const std::string_view id = query.utf8Text(0);
        const std::optional<qint64> count = query.integer(1);
        if (id.data() == nullptr || !isAscii(id) || !count || *count < 0
            || *count > std::numeric_limits<int>::max())
            return;
        // A count key anywhere in the data, also inside a value, or data that is no text:
        // keeping a row too many only costs its node.
        const std::optional<qint64> countKeyAt = query.integer(2);
        const quint64 hash = hashOf(id);
        part.childCounts.push_back(int(*count));
        part.rowIds.push_back(*query.integer(3));
        part.keptRows.push_back(isWanted(hash) || !countKeyAt || *countKeyAt > 0);
        part.idHashes.push_back(hash);
    }
    std::sort(part.idHashes.begin(), part.idHashes.end());
    part.sound = true;
}

bool SparseReplay::joinParts(std::vector<Part>& parts)
{
    for (Part& part : parts) {
        if (!part.sound)
            return false;
        append(childCounts_, part.childCounts);
        append(rowIds_, part.rowIds);
        append(keptRows_, part.keptRows);
        const auto middle
            = idHashes_.insert(idHashes_.end(), part.idHashes.begin(), part.idHashes.end());
        std::inplace_merge(idHashes_.begin(), middle, idHashes_.end());
        part = Part();
    }
    return !childCounts_.empty() && childCounts_.size() <= size_t(std::numeric_limits<int>::max());
}

// Follows the rows as the reader does: each node's children block is taken from the rows
// when the node is entered, depth first. The rows must make up the root's subtree exactly.
bool SparseReplay::findParents()
{
    struct Frame {
        int row;
        qint64 start;
        int next;
    };
    const qint64 rows = qint64(childCounts_.size());
    parents_.assign(childCounts_.size(), 0);
    qint64 nextRow = 1 + childCounts_[0];
    std::vector<Frame> path { { 0, 1, 0 } };
    while (!path.empty() && nextRow <= rows) {
        Frame& frame = path.back();
        if (frame.next == childCounts_[size_t(frame.row)]) {
            path.pop_back();
            continue;
        }
        const int child = int(frame.start + frame.next++);
        parents_[size_t(child)] = frame.row;
        path.push_back({ child, nextRow, 0 });
        nextRow += childCounts_[size_t(child)];
    }
    return path.empty() && nextRow == rows;
}

bool SparseReplay::hasUniqueIds()
{
    const bool unique = std::adjacent_find(idHashes_.begin(), idHashes_.end()) == idHashes_.end();
    idHashes_ = {};
    return unique;
}

// A parent's row comes before its children's.
void SparseReplay::markAncestors()
{
    keptRows_[0] = true;
    for (size_t row = keptRows_.size() - 1; row > 0; --row) {
        if (keptRows_[row])
            keptRows_[size_t(parents_[row])] = true;
    }
}

// Children are linked in row order, which is their order in the file; data goes in as the
// reader hands it over. Each kept row is fetched by its row id, so the rows left out are
// not read again, all in one read transaction instead of a file lock for each.
void SparseReplay::replayInto(BuilderSource& builder)
{
    kept_ = int(std::count(keptRows_.begin(), keptRows_.end(), true));
    builder.reserveNodes(builder.getNodeNumber() + kept_);
    if (!connection_.getDatabase().transaction())
        throw Reader::QueryExecutionException();
    wz::database::Connection::Statement fetch;
    if (!fetch.prepare(connection_, QStringLiteral("SELECT id, data FROM nodes WHERE rowid = ?")))
        throw Reader::QueryExecutionException();
    std::vector<Builder::Node*> nodes(keptRows_.size(), nullptr);
    for (size_t row = 0; row < keptRows_.size(); ++row) {
        if (!keptRows_[row])
            continue;
        fetch.bindInt64(0, rowIds_[row]);
        if (!fetch.exec() || !fetch.next())
            throw Reader::QueryExecutionException();
        Builder::Node* node = builder.getNode(fetch.text(0));
        builder.addChild(row == 0 ? node : nodes[size_t(parents_[row])], node);
        builder.addData(node, Reader::readData(fetch, 1));
        nodes[row] = node;
    }
}

} // namespace Qel::Ontology
