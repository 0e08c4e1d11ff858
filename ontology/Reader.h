#pragma once

#include "ontology/Connection.h"
#include "ontology/Position.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace Qel::Ontology {

class Ontology;

// Reads the subtree below one node of an ontology file depth first, handing each node to
// openNode before anything below it and to closeNode after its whole subtree.
class Reader {
public:
    class OntologyOpenException { };
    class QueryExecutionException { };
    // The rows form no tree: they run out before a subtree is complete, a child count is no
    // whole number of the int range, or rows follow the root's subtree, which is the whole
    // file. The file is damaged.
    class InvalidEndException { };

    using Position = Qel::Ontology::Position;

    Reader(const Ontology& ontology, const Position& position);
    virtual ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Reads the subtree at the start position; call once.
    void read();

    // A row's data map from its data column.
    static QMap<QString, QVariant> readData(
        const wz::database::Connection::Statement& query, int column);

    virtual void openNode(
        const QString& id, const QMap<QString, QVariant>& data, const Position& position)
        = 0;
    virtual void closeNode(const QString& id, const QMap<QString, QVariant>& data) = 0;

private:
    struct Node {
        QString id;
        QMap<QString, QVariant> data;
        int childCount = 0;
        int row = 0;
    };

    Node readRow();
    void skipRow();
    void skipTo(int row);

    wz::database::Connection connection_;
    wz::database::Connection::Statement query_;
    int currentRow_ = 0;
    int childrenStart_ = 1;
    bool readsWholeFile_ = false;
};

} // namespace Qel::Ontology
