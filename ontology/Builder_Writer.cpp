#include "ontology/Builder.h"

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
    if (!insert_.prepare(connection_,
            QStringLiteral("INSERT INTO nodes (id, count, data) VALUES ( :id, :count, :data)")))
        throw StatementPrepareException();
    // Reserved, so that emptying it for the next row keeps its memory.
    data_.reserve(256);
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

} // namespace Qel::Ontology
