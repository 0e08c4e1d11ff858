#include "ontology/Reader.h"

#include "ontology/NodeDataJson.h"
#include "ontology/Ontology.h"

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace Qel::Ontology {

namespace {

// The writer stores a node's number of children as an integer; any other value is damage, and
// reading on would drop rows or take other nodes' rows for children.
int readChildCount(const wz::database::Connection::Statement& query, int column)
{
    const std::optional<qint64> count = query.integer(column);
    if (!count || *count < 0 || *count > std::numeric_limits<int>::max())
        throw Reader::InvalidEndException();
    return int(*count);
}

} // namespace

// The writer's form is parsed straight from the stored bytes; anything else as the SQL
// module hands it over.
QMap<QString, QVariant> Reader::readData(
    const wz::database::Connection::Statement& query, int column)
{
    const std::string_view utf8 = query.utf8Text(column);
    QMap<QString, QVariant> map;
    if (NodeDataJson::parseStored(utf8, map))
        return map;
    return NodeDataJson::parse(query.value(column).toString());
}

Reader::Reader(const Ontology& ontology, const Position& position)
    : connection_(QStringLiteral("qel-ontology-reader"))
    , currentRow_(position.nodeRow)
    , childrenStart_(position.childrenRow)
    , readsWholeFile_(position == Position())
{
    if (!connection_.openReadOnly(ontology.getFileName()))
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
    node.childCount = readChildCount(query_, 1);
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
    // The root's counts must account for every row of the file.
    if (readsWholeFile_ && query_.next())
        throw InvalidEndException();
}

} // namespace Qel::Ontology
