#pragma once

#include "ontology/Connection.h"
#include "ontology/IdIndex.h"
#include "ontology/ManualTimer.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <deque>
#include <functional>
#include <vector>

namespace Qel::Ontology {

// Collects a tree of nodes named by id, counts it bottom-up and writes it as an ontology
// file. Nodes are made on first mention, so sources may name them in any order.
class Builder : public QObject {
    Q_OBJECT

public:
    class Exception { };
    class NoRootException : public Exception { };
    class OpenDatabaseException : public Exception { };
    class StatementPrepareException : public Exception { };
    class StatementExecException : public Exception { };
    class CommitFileException : public Exception { };

    class Node {
    public:
        explicit Node(const QString& nodeId);

        // The data map as compact JSON, byte for byte what QJsonDocument writes.
        QString getDataString() const;
        // The same text in UTF-8, appended to `out`.
        void appendDataJson(QByteArray& out) const;

        const QString id;
        QMap<QString, QVariant> data;
        QVector<Node*> children;
        // Set while a walk has the node on its current path; a flag, because a set of
        // millions of nodes would cost an allocation each.
        bool onWalkPath = false;
        // Set while the node stands in a parent's children; a node keeps its first parent.
        bool hasParent = false;
    };

    // Sums one tree bottom-up, optionally unlinking children whose subtree holds nothing.
    class Counter {
    public:
        Counter(Node* root, Builder* builder);

        void setTrim(bool trim);
        // Returns the root's accumulated count.
        qint64 sum();

    private:
        qint64 finishNode(Node* node, qint64 childrenSum);
        void countLeftOut();

        Node* root_;
        int counted_ = 0;
        bool trim_ = false;
        Builder* builder_;
    };

    // Stores one tree in a new, empty ontology file; lives for one build.
    class Writer {
    public:
        Writer(const QString& fileName, Builder* builder);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        void setCommitSize(int size);
        void insertNode(const Node& node);
        // The node's children block and everything below it, in file row order.
        void insertChildren(const Node& node);
        void end(bool counted);
        void exec(const QString& statement);

    private:
        // Rows go in this many to a statement, which saves SQLite's work per statement.
        static constexpr int BATCH_ROWS = 50;

        void open(const QString& fileName);
        void begin();
        void commit();
        void insertBlock(const Node& node);
        void prefetchBatch() const;
        void flush();
        void bindRow(wz::database::Connection::Statement& statement, int row, const Node& node);

        wz::database::Connection connection_;
        wz::database::Connection::Statement insert_;
        wz::database::Connection::Statement insertBatch_;
        // The rows not yet inserted, in order; a full batch goes in with one statement, the
        // rest before a commit or at the end one by one.
        std::vector<const Node*> batch_;
        // The data texts of the batch's rows; kept, so rows reuse their memory.
        std::vector<QByteArray> data_;
        int commitSize_ = 10000;
        int pending_ = 0;
        int inserted_ = 0;
        Builder* builder_;
    };

    Builder(const QString& fileName, QObject* parent = nullptr);
    ~Builder() override;

    Node* getNode(const QString& id);
    // The node of that id, or null; never makes one.
    Node* findNode(const QString& id) const;
    // Starts fetching what getNode(id) reads first, so that a source may overlap the waits
    // for a few ids.
    void prefetchNode(const QString& id) const { nodes_.prefetch(id); }
    Node* getRoot() const { return root_; }
    int getNodeNumber() const { return nodes_.size(); }
    bool isCounted() const { return counted_; }
    const QString& getFileName() const { return fileName_; }

    // Replaces any root set before.
    void addRoot(const QString& id);
    // Links the child under the parent unless the child has a parent already. A node
    // linked to itself becomes the root while there is none; after that, such a link is
    // dropped.
    void addChild(const QString& parentId, const QString& childId);
    void addData(const QString& id, const QString& key, const QString& value);
    // The same for nodes already at hand, which saves the id lookups.
    void addChild(Node* parent, Node* child);
    void addData(Node* node, const QString& key, const QString& value);
    // Every entry of `data` as addData(node, key, text) stores it.
    void addData(Node* node, const QMap<QString, QVariant>& data);
    // Makes room for `n` nodes, so that a source of known size fills the index without
    // growing it.
    void reserveNodes(int n);
    // Nodes a source left out because a trimmed count would cut them off; the progress of
    // counting reads as if they were held and summed.
    void addLeftOutNodes(int n);

    // Returns the root's accumulated count: 0 when no source gave a count.
    qint64 count(bool trim);
    // Makes the file's folder, writes the file beside its target and renames it over the
    // target when complete, so that a failure leaves the target as it was. False when the stop
    // check, asked just before the rename, ended the build: the target is then as it was too.
    bool build();
    void setWriterCommitSize(int size);
    void setStopCheck(std::function<bool()> shouldStop);

    int getLeftOutNodes() const { return leftOut_; }

    void notifyCountingStart();
    void notifyNodesCounted(int nodes);
    void notifyBuildingStart();
    void notifyNodesInserted(int nodes);

signals:
    void signalCountingStart(int nodes);
    void signalNodesCounted(int nodes);
    void signalBuildingStart(int nodes);
    void signalNodesInserted(int nodes);

protected:
    // Restarts the throttle for a phase of `total` steps: about 200 notifications.
    void restartTimer(qint64 total);
    // Whether a notification for progress `value` may go out now.
    bool isTime(qint64 value);

private:
    void dropCycles();
    void write(const QString& fileName);

    wz::ManualTimer timer_;
    QString fileName_;
    Node* root_ = nullptr;
    // Every node, in the order made; freed in that order too, which keeps the frees of
    // millions of nodes close together in memory.
    std::deque<Node> storage_;
    IdIndex<Node> nodes_;
    int writerCommitSize_ = 10000;
    int leftOut_ = 0;
    std::function<bool()> shouldStop_;
    bool counted_ = false;
    // No link was added since the last walk that dropped cycles.
    bool acyclic_ = false;
};

} // namespace Qel::Ontology
