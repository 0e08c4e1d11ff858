#include "ontology/Builder.h"

#include "ontology/HeldText.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <vector>

namespace Qel::Ontology {

Builder::Writer::Writer(const QString& fileName, Builder* builder)
    : connection_(QStringLiteral("qel-ontology-builder-writer"))
    , builder_(builder)
{
    open(fileName);
    begin();
    exec(QStringLiteral("CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)"));
    exec(QStringLiteral("CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO nodes (id, count, data) VALUES ");
    const QString values = QStringLiteral("(?, ?, ?)");
    QStringList batchValues;
    for (int i = 0; i < BATCH_ROWS; ++i)
        batchValues << values;
    if (!insert_.prepare(connection_, insert + values)
        || !insertBatch_.prepare(connection_, insert + batchValues.join(QStringLiteral(", "))))
        throw StatementPrepareException();
    batch_.reserve(BATCH_ROWS);
    // Reserved, so that emptying them for the next rows keeps their memory.
    data_.resize(BATCH_ROWS);
    for (QByteArray& data : data_)
        data.reserve(256);
}

Builder::Writer::~Writer() = default;

void Builder::Writer::open(const QString& fileName)
{
    QSqlDatabase database = connection_.getDatabase();
    database.setDatabaseName(fileName);
    if (!database.open())
        throw OpenDatabaseException();
    // The staged file is synced once when complete, so SQLite need not sync each commit; the
    // journal stays in memory so that a failed commit still rolls back and no side file
    // appears beside the staged one.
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

// Rows are committed in groups of the commit size plus one, as when each went in alone.
void Builder::Writer::insertNode(const Node& node)
{
    batch_.push_back(&node);
    if (int(batch_.size()) == BATCH_ROWS || pending_ + int(batch_.size()) > commitSize_)
        flush();
}

void Builder::Writer::bindRow(
    wz::database::Connection::Statement& statement, int row, const Node& node)
{
    QByteArray& data = data_[size_t(row)];
    data.resize(0);
    node.appendDataJson(data);
    statement.bindText(3 * row, node.id);
    statement.bindInt(3 * row + 1, node.children.size());
    statement.bindUtf8(3 * row + 2, data);
}

// The batch's nodes lie scattered over the builder's memory: their data is fetched for all
// rows at once, a level of pointers at a time, so the waits for memory overlap.
void Builder::Writer::prefetchBatch() const
{
    for (const Node* node : batch_)
        __builtin_prefetch(node);
    for (const Node* node : batch_)
        __builtin_prefetch(node->id.constData());
    for (const Node* node : batch_) {
        if (!node->data.isEmpty())
            __builtin_prefetch(&node->data.cbegin().value());
    }
    for (const Node* node : batch_) {
        if (!node->data.isEmpty() && node->data.cbegin().value().userType() == QMetaType::QString)
            __builtin_prefetch(heldText(node->data.cbegin().value()).constData());
    }
}

void Builder::Writer::flush()
{
    const int rows = int(batch_.size());
    if (rows == BATCH_ROWS) {
        prefetchBatch();
        for (int row = 0; row < rows; ++row)
            bindRow(insertBatch_, row, *batch_[size_t(row)]);
        if (!insertBatch_.exec())
            throw StatementExecException();
    } else {
        for (const Node* node : batch_) {
            bindRow(insert_, 0, *node);
            if (!insert_.exec())
                throw StatementExecException();
        }
    }
    batch_.clear();
    if (rows == 0)
        return;
    // Only the last row of a batch can be one that a commit follows; each report goes out
    // when its row would have, before or after that commit.
    for (int row = 1; row < rows; ++row)
        builder_->notifyNodesInserted(++inserted_);
    pending_ += rows;
    if (pending_ > commitSize_) {
        pending_ = 0;
        commit();
        begin();
    }
    builder_->notifyNodesInserted(++inserted_);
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
    flush();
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

} // namespace Qel::Ontology
