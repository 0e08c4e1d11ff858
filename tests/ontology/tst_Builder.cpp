/*
 * Tests Builder from linking nodes up to the file it writes. A test makes a builder for a file in
 * a temporary folder, feeds it links and data entries, may call count to add up the counts towards
 * the root, and then looks at the nodes in memory or calls build and reads the file back through
 * FileRows. Both count and build need a root, and the total that build announces depends on
 * whether count ran before it.
 */
#include "ontology/Builder.h"
#include "ontology/DataKey.h"

#include "tests/ontology/FileRows.h"
#include "tests/support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

using Qel::Ontology::Builder;
using DataMap = QMap<QString, QVariant>;

namespace {

// The first argument of each recorded signal, in the order of emission.
QList<int> values(const QSignalSpy& spy)
{
    QList<int> result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

// Includes `last` when the steps land on it: range(5, 1000, 5) ends with 1000.
QList<int> range(int first, int last, int step)
{
    QList<int> result;
    for (int value = first; value <= last; value += step)
        result << value;
    return result;
}

// Direct children only, in the order in which the node holds them.
QStringList childIds(const Builder::Node* node)
{
    QStringList ids;
    for (const Builder::Node* child : node->children)
        ids << child->id;
    return ids;
}

// A root with `leaves` children, `leaves` + 1 nodes in all.
void addStar(Builder& builder, int leaves)
{
    builder.addRoot(QStringLiteral("root"));
    for (int i = 0; i < leaves; ++i)
        builder.addChild(QStringLiteral("root"), QString::number(i));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init and cleanup run around every single row, so no row sees the files of
// another.
class TestBuilder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void equalIdsMakeRootOnly();
    void childLinkedOnceInFirstOrder_data();
    void childLinkedOnceInFirstOrder();
    void laterRootReplacesRoot();
    void damagedLinks_data();
    void damagedLinks();
    void linkDroppedAsCycleFreesTheNode();
    void dataReplacesEntry();
    void dataMapStoredAsItsEntries_data();
    void dataMapStoredAsItsEntries();

    void countsExample_data();
    void countsExample();
    void trimKeepsOrderOfRemaining_data();
    void trimKeepsOrderOfRemaining();
    void ownCountText_data();
    void ownCountText();
    void sumsBeyondIntRange();

    void countingSignalsThrottled_data();
    void countingSignalsThrottled();
    void buildingSignals_data();
    void buildingSignals();
    void buildingStartBeyondIntRange();
    void noRootThrowsAndEmitsNothing();

    void dataStringMatchesQtJson_data();
    void dataStringMatchesQtJson();

private:
    // Only builds a path, the file need not exist. It depends on the folder made by init, so it
    // can't be used before that.
    QString fileName(const QString& name = QStringLiteral("out.ontology")) const
    {
        return dir_->filePath(name);
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestBuilder::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestBuilder::cleanup()
{
    // Checked while the folder still exists: a build or a read that leaves its named connection
    // registered fails the test that caused it. A failure returns before the reset, but the next
    // init replaces the folder anyway.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    dir_.reset();
}

// A link from an id to itself is how the input marks the root, so it must create one node and no
// child.
void TestBuilder::equalIdsMakeRootOnly()
{
    Builder builder(fileName());
    builder.addChild(QStringLiteral("1"), QStringLiteral("1"));
    QVERIFY(builder.getRoot());
    QCOMPARE(builder.getRoot()->id, QStringLiteral("1"));
    QVERIFY(builder.getRoot()->children.isEmpty());
    QCOMPARE(builder.getNodeNumber(), 1);
}

void TestBuilder::childLinkedOnceInFirstOrder_data()
{
    QTest::addColumn<int>("children");
    QTest::newRow("short list") << 5;
    QTest::newRow("long list") << 1000;
}

// Links the children in descending order, then again in ascending order, which must neither
// duplicate nor move one. Only the even ids get a count, so the trimming count leaves just those:
// five children go from 4 3 2 1 0 to 4 2 0.
void TestBuilder::childLinkedOnceInFirstOrder()
{
    QFETCH(int, children);
    Builder builder(fileName());
    builder.addRoot(QStringLiteral("p"));
    QStringList expected;
    QStringList even;
    for (int i = children - 1; i >= 0; --i) {
        const QString id = QString::number(i);
        builder.addChild(QStringLiteral("p"), id);
        expected << id;
        if (i % 2 == 0) {
            builder.addData(id, QStringLiteral("count"), QStringLiteral("1"));
            even << id;
        }
    }
    for (int i = 0; i < children; ++i)
        builder.addChild(QStringLiteral("p"), QString::number(i));
    QCOMPARE(childIds(builder.getRoot()), expected);

    // After trimming unlinked some, the check sees the list as it is now.
    builder.count(true);
    QCOMPARE(childIds(builder.getRoot()), even);
    // Id 1 was trimmed, so it can be linked again and goes to the end; 0 is still linked and stays
    // where it is. The second link of 1 finds the new one, which gives 4 2 0 1 for five children.
    builder.addChild(QStringLiteral("p"), QStringLiteral("1"));
    builder.addChild(QStringLiteral("p"), QStringLiteral("0"));
    builder.addChild(QStringLiteral("p"), QStringLiteral("1"));
    QCOMPARE(childIds(builder.getRoot()), even << QStringLiteral("1"));
}

// Moving the root to an existing node leaves the links alone: "a" is no longer the root but still
// has its child "b", and no node is added. findNode returns null for an unknown id without
// creating a node.
void TestBuilder::laterRootReplacesRoot()
{
    Builder builder(fileName());
    builder.addRoot(QStringLiteral("a"));
    builder.addChild(QStringLiteral("a"), QStringLiteral("b"));
    builder.addRoot(QStringLiteral("b"));
    QCOMPARE(builder.getRoot()->id, QStringLiteral("b"));
    QCOMPARE(childIds(builder.findNode(QStringLiteral("a"))), QStringList { QStringLiteral("b") });
    QCOMPARE(builder.findNode(QStringLiteral("none")), nullptr);
    QCOMPARE(builder.getNodeNumber(), 2);
}

void TestBuilder::damagedLinks_data()
{
    // A link reads "parent child", and equal ids are a self-link. `rows` holds the ids expected in
    // the file, where nodes that can't be reached from the root, such as 99 and 100 in the first
    // case, do not appear.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("later self-link")
        << QStringList { "1 1", "1 2", "99 99", "99 100", "2 3" } << QStringList { "1", "2", "3" };
    QTest::newRow("root's self-link again")
        << QStringList { "1 1", "1 2", "1 1" } << QStringList { "1", "2" };
    QTest::newRow("self-link of a linked node")
        << QStringList { "1 1", "1 2", "2 2", "2 3" } << QStringList { "1", "2", "3" };
    // Node 2 already has a parent when its self-link arrives, so that link must not take the place
    // of the root, even though no root is set yet.
    QTest::newRow("self-link of a linked node before the root")
        << QStringList { "1 2", "2 2", "1 1" } << QStringList { "1", "2" };
    // Node s is named under both a and b but may be linked only once. Otherwise its count would be
    // added twice and the total would be 5 instead of 4.
    QTest::newRow("second parent")
        << QStringList { "r r", "r a", "r b", "a s", "b s" } << QStringList { "r", "a", "b", "s" };
    QTest::newRow("second parent before the root")
        << QStringList { "a s", "b s", "r r", "r a", "r b" } << QStringList { "r", "a", "b", "s" };
    QTest::newRow("same link twice")
        << QStringList { "r r", "r a", "r a" } << QStringList { "r", "a" };
    QTest::newRow("root under its child")
        << QStringList { "r r", "r a", "a r" } << QStringList { "r", "a" };
}

// Each link "parent child" also gives the child a count of 1, so the root's total is the
// number of rows when no node is counted twice.
void TestBuilder::damagedLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, rows);
    Builder builder(fileName());
    for (const QString& link : qAsConst(links)) {
        const QStringList ids = link.split(QLatin1Char(' '));
        builder.addChild(ids.at(0), ids.at(1));
        // Data replaces an earlier entry of the same key, so a child named by two links still has
        // a count of 1, not 2.
        builder.addData(ids.at(1), QStringLiteral("count"), QStringLiteral("1"));
    }
    builder.count(false);
    builder.build();
    QCOMPARE(wz::test::FileRows::read(fileName()).ids(), rows);
    // Counts outside the root's tree are left out too: in the first case five nodes have a count
    // of 1, but the total is 3.
    QCOMPARE(builder.getRoot()->data.value(QStringLiteral("accumCount")).toString(),
        QString::number(rows.size()));
}

// Dropping a link that closes a cycle leaves its node without a parent, free to be linked.
void TestBuilder::linkDroppedAsCycleFreesTheNode()
{
    Builder builder(fileName());
    builder.addChild(QStringLiteral("a"), QStringLiteral("b"));
    builder.addChild(QStringLiteral("b"), QStringLiteral("a"));
    builder.addRoot(QStringLiteral("a"));
    builder.build();
    QCOMPARE(wz::test::FileRows::read(fileName()).ids(), (QStringList { "a", "b" }));
    // The same builder goes on after a build. If "a" still held "b" as its parent, the link from
    // "x" would be a second parent, and the second file would not hold all three nodes.
    builder.addRoot(QStringLiteral("x"));
    builder.addChild(QStringLiteral("x"), QStringLiteral("a"));
    builder.build();
    QCOMPARE(wz::test::FileRows::read(fileName()).ids(), (QStringList { "x", "a", "b" }));
}

// Data can be added for an id that no link has named and while there is no root. A second value
// for a key replaces the first, and other keys are left alone.
void TestBuilder::dataReplacesEntry()
{
    Builder builder(fileName());
    builder.addData(QStringLiteral("a"), QStringLiteral("scientific name"), QStringLiteral("x"));
    builder.addData(QStringLiteral("a"), QStringLiteral("scientific name"), QStringLiteral("y"));
    builder.addData(QStringLiteral("a"), QStringLiteral("rank"), QStringLiteral("genus"));
    QCOMPARE(builder.getNode(QStringLiteral("a"))->data,
        (DataMap { { QStringLiteral("rank"), QStringLiteral("genus") },
            { QStringLiteral("scientific name"), QStringLiteral("y") } }));
}

// `before` is stored in both builders first; `data` is then added as a whole map to one and entry
// by entry to the other.
void TestBuilder::dataMapStoredAsItsEntries_data()
{
    QTest::addColumn<DataMap>("before");
    QTest::addColumn<DataMap>("data");
    const QString name = QStringLiteral("scientific name");
    const QString count = QStringLiteral("count");
    QTest::newRow("texts") << DataMap() << DataMap { { name, QStringLiteral("x") } };
    // fromLatin1 makes a text with a buffer of its own, unlike a literal that is compiled in.
    QTest::newRow("unshared count text")
        << DataMap() << DataMap { { count, QString::fromLatin1("7") }, { name, "x" } };
    QTest::newRow("number") << DataMap() << DataMap { { count, 5 }, { name, "x" } };
    // The map is merged and does not replace what is there: the name changes to "x" while the rank
    // stays "genus".
    QTest::newRow("earlier data") << DataMap { { name, QStringLiteral("old") },
        { QStringLiteral("rank"), "genus" } }
                                  << DataMap { { name, QStringLiteral("x") } };
    QTest::newRow("empty") << DataMap() << DataMap();
}

void TestBuilder::dataMapStoredAsItsEntries()
{
    QFETCH(DataMap, before);
    QFETCH(DataMap, data);
    Builder byMap(fileName());
    Builder byEntry(fileName());
    // getNode creates the node when the id is new, and the pointer stays usable while data is
    // added to that node through its id.
    Builder::Node* node = byMap.getNode(QStringLiteral("a"));
    for (Builder* builder : { &byMap, &byEntry }) {
        for (auto entry = before.cbegin(); entry != before.cend(); ++entry)
            builder->addData(QStringLiteral("a"), entry.key(), entry.value().toString());
    }
    // The two overloads must agree: one takes the node and a whole map, the other an id and one
    // text at a time.
    byMap.addData(node, data);
    for (auto entry = data.cbegin(); entry != data.cend(); ++entry)
        byEntry.addData(QStringLiteral("a"), entry.key(), entry.value().toString());
    const DataMap expected = byEntry.getNode(QStringLiteral("a"))->data;
    QCOMPARE(node->data, expected);
    // The type is checked separately, because QVariants of different types can compare equal
    // through a conversion. The "number" row passes the count as the int 5, which must be stored
    // as text.
    for (auto entry = node->data.cbegin(); entry != node->data.cend(); ++entry)
        QCOMPARE(entry.value().userType(), int(QMetaType::QString));
    if (node->data.contains(Qel::Ontology::DataKey::COUNT)) {
        // Compares addresses, not characters: toString and constData copy nothing, so equal
        // pointers mean one shared buffer. In the "number" row each builder gets its text from a
        // separate conversion of 5, so the addresses match only if the builders share their count
        // texts.
        QCOMPARE(node->data.value(Qel::Ontology::DataKey::COUNT).toString().constData(),
            expected.value(Qel::Ontology::DataKey::COUNT).toString().constData());
    }
}

void TestBuilder::countsExample_data()
{
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("trimmed") << true << QStringList { QStringLiteral("R"), QStringLiteral("A") };
    QTest::newRow("untrimmed") << false
                               << QStringList { QStringLiteral("R"), QStringLiteral("A"),
                                      QStringLiteral("B") };
}

// Only A has a count, 2. Counting gives every node both a "count" and an "accumCount" text, with
// "0" where nothing was counted, and returns the root's total.
void TestBuilder::countsExample()
{
    QFETCH(bool, trim);
    QFETCH(QStringList, rows);

    Builder builder(fileName());
    builder.addRoot(QStringLiteral("R"));
    builder.addChild(QStringLiteral("R"), QStringLiteral("A"));
    builder.addChild(QStringLiteral("R"), QStringLiteral("B"));
    builder.addData(QStringLiteral("A"), QStringLiteral("count"), QStringLiteral("2"));
    QCOMPARE(builder.count(trim), qint64(2));
    QVERIFY(builder.isCounted());

    const auto data = [&](const char* id) { return builder.getNode(QLatin1String(id))->data; };
    QCOMPARE(data("A"),
        (DataMap { { QStringLiteral("accumCount"), QStringLiteral("2") },
            { QStringLiteral("count"), QStringLiteral("2") } }));
    // B gets its zeros in the trimmed case as well. Trimming only unlinks it from R, so it can
    // still be found by its id and is part of the node number, but it is not written to the file.
    QCOMPARE(data("B"),
        (DataMap { { QStringLiteral("accumCount"), QStringLiteral("0") },
            { QStringLiteral("count"), QStringLiteral("0") } }));
    QCOMPARE(data("R"),
        (DataMap { { QStringLiteral("accumCount"), QStringLiteral("2") },
            { QStringLiteral("count"), QStringLiteral("0") } }));
    QCOMPARE(builder.getNodeNumber(), 3);

    builder.build();
    const auto file = wz::test::FileRows::read(fileName());
    QCOMPARE(file.ids(), rows);
    // The count in the first row follows the nodes written below the root, 1 when trimmed and 2
    // when not. It is not the "count" entry of the data, which is "0" for R.
    QCOMPARE(file.nodes.first().count, qint64(rows.size() - 1));
    QCOMPARE(file.info.last(), QStringLiteral("counted=1:text"));
}

void TestBuilder::trimKeepsOrderOfRemaining_data()
{
    // One entry for each child c0, c1 and so on. An empty text means that no count is added at
    // all, which must be trimmed just like a "0".
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("one in the middle")
        << QStringList { "0", "0", "1", "0", "0" } << QStringList { "c2" };
    QTest::newRow("several") << QStringList { "1", "0", "3", "", "2", "0" }
                             << QStringList { "c0", "c2", "c4" };
    QTest::newRow("none") << QStringList { "0", "" } << QStringList();
    QTest::newRow("all") << QStringList { "4", "5" } << QStringList { "c0", "c1" };
}

void TestBuilder::trimKeepsOrderOfRemaining()
{
    QFETCH(QStringList, counts);
    QFETCH(QStringList, kept);

    Builder builder(fileName());
    builder.addRoot(QStringLiteral("r"));
    for (int i = 0; i < counts.size(); ++i) {
        const QString id = QStringLiteral("c%1").arg(i);
        builder.addChild(QStringLiteral("r"), id);
        // A child whose own count is 0 but whose subtree holds something stays.
        if (!counts.at(i).isEmpty())
            builder.addData(id, QStringLiteral("count"), counts.at(i));
    }
    builder.count(true);
    QCOMPARE(childIds(builder.getRoot()), kept);
    // Trimmed nodes still belong to the builder, so the number does not drop: six counts give
    // seven nodes, whatever is kept. With "none" the root remains, although nothing was counted.
    QCOMPARE(builder.getNodeNumber(), counts.size() + 1);
}

void TestBuilder::ownCountText_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("accumCount");
    QTest::newRow("integer") << "7"
                             << "10";
    QTest::newRow("negative adds nothing") << "-5"
                                           << "3";
    QTest::newRow("not an integer") << "abc"
                                    << "3";
    QTest::newRow("fraction") << "2.5"
                              << "3";
    QTest::newRow("beyond 32 bits") << "5000000000"
                                    << "5000000003";
    QTest::newRow("leading zero") << "007"
                                  << "10";
}

// The text is given to the root, whose only child has a count of 3. The root's total is thus 3
// plus what its own text is worth: "007" gives 10, while "-5", "abc" and "2.5" add nothing and
// leave 3.
void TestBuilder::ownCountText()
{
    QFETCH(QString, count);
    QFETCH(QString, accumCount);

    Builder builder(fileName());
    builder.addRoot(QStringLiteral("r"));
    builder.addChild(QStringLiteral("r"), QStringLiteral("c"));
    builder.addData(QStringLiteral("r"), QStringLiteral("count"), count);
    builder.addData(QStringLiteral("c"), QStringLiteral("count"), QStringLiteral("3"));
    builder.count(false);
    const DataMap& data = builder.getRoot()->data;
    // Counting reads the text but doesn't rewrite it, so "007" or "abc" stays as it was given.
    QCOMPARE(data.value(QStringLiteral("count")).toString(), count);
    QCOMPARE(data.value(QStringLiteral("accumCount")).toString(), accumCount);

    // A leaf written with a count text that is not plain decimal still gets plain text.
    Builder leaf(fileName());
    leaf.addRoot(QStringLiteral("r"));
    leaf.addData(QStringLiteral("r"), QStringLiteral("count"), count);
    leaf.count(false);
    // toLongLong returns 0 for text that is not an integer, so "abc" and "2.5" expect "0", as does
    // "-5" through the check below. "007" expects "7", so the leaf can't simply reuse its own
    // count text as its total.
    const qint64 own = count.toLongLong();
    QCOMPARE(leaf.getRoot()->data.value(QStringLiteral("accumCount")).toString(),
        QString::number(own > 0 ? own : 0));
}

// Each count of 3000000000 is already above the largest 32-bit int, 2147483647, so both the single
// values and their sum need 64 bits.
void TestBuilder::sumsBeyondIntRange()
{
    Builder builder(fileName());
    builder.addRoot(QStringLiteral("r"));
    for (const char* id : { "a", "b", "c" }) {
        builder.addChild(QStringLiteral("r"), QLatin1String(id));
        builder.addData(QLatin1String(id), QStringLiteral("count"), QStringLiteral("3000000000"));
    }
    builder.count(true);
    QCOMPARE(builder.getRoot()->data.value(QStringLiteral("accumCount")).toString(),
        QStringLiteral("9000000000"));

    // Sums saturate instead of wrapping around to a negative total.
    builder.addData(
        QStringLiteral("a"), QStringLiteral("count"), QStringLiteral("9223372036854775807"));
    // A second count starts again from the nodes' own counts and replaces the earlier totals.
    builder.count(false);
    QCOMPARE(builder.getRoot()->data.value(QStringLiteral("accumCount")).toString(),
        QStringLiteral("9223372036854775807"));
}

void TestBuilder::countingSignalsThrottled_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QList<int>>("counted");
    // The step grows with the number of nodes: 1000 nodes report every fifth one, 150 report each.
    // The node that completes the total is not reported, so the lists end at 995 and 149, and a
    // single node gives no progress at all.
    QTest::newRow("1000 nodes") << 1000 << range(5, 995, 5);
    QTest::newRow("150 nodes") << 150 << range(1, 149, 1);
    QTest::newRow("one node") << 1 << QList<int>();
}

void TestBuilder::countingSignalsThrottled()
{
    QFETCH(int, nodes);
    QFETCH(QList<int>, counted);

    Builder builder(fileName());
    addStar(builder, nodes - 1);
    QSignalSpy start(&builder, &Builder::signalCountingStart);
    QSignalSpy progress(&builder, &Builder::signalNodesCounted);
    builder.count(false);
    // The start is signalled once, with the number of nodes as the total, even when no progress
    // follows.
    QCOMPARE(values(start), QList<int> { nodes });
    QCOMPARE(values(progress), counted);
}

void TestBuilder::buildingSignals_data()
{
    QTest::addColumn<bool>("counted");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("inserted");
    // Uncounted: the total is the node number, 1000, so every fifth row is reported.
    QTest::newRow("uncounted") << false << 1000 << range(5, 1000, 5);
    // Counted: the total is the root's accumCount, 57, whatever the number of rows.
    QTest::newRow("counted") << true << 57 << range(1, 1000, 1);
}

void TestBuilder::buildingSignals()
{
    QFETCH(bool, counted);
    QFETCH(int, start);
    QFETCH(QList<int>, inserted);

    Builder builder(fileName());
    addStar(builder, 999);
    // The count is there in both rows, but without a call to count it has no effect on the total,
    // which is then the number of nodes. With the call, the total of 57 gives a step of 1, and the
    // reported rows run far past it up to 1000. Unlike counting, building does report the last
    // row.
    builder.addData(QStringLiteral("7"), QStringLiteral("count"), QStringLiteral("57"));
    if (counted)
        builder.count(false);
    QSignalSpy startSpy(&builder, &Builder::signalBuildingStart);
    QSignalSpy progress(&builder, &Builder::signalNodesInserted);
    connect(&builder, &Builder::signalBuildingStart, this, [&] {
        // The staged file stands beside the target, and no row is written yet.
        QVERIFY(!QFileInfo::exists(fileName()));
        // The slot runs inside build(), so it sees the folder at the moment of the signal. A
        // failed check returns only from the lambda: the test is marked as failed, but build()
        // goes on.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 1);
        QVERIFY(progress.isEmpty());
    });
    builder.build();
    QCOMPARE(values(startSpy), QList<int> { start });
    QCOMPARE(values(progress), inserted);
}

void TestBuilder::buildingStartBeyondIntRange()
{
    Builder builder(fileName());
    addStar(builder, 1000);
    builder.addData(QStringLiteral("3"), QStringLiteral("count"), QStringLiteral("1000000000000"));
    builder.count(false);
    QSignalSpy start(&builder, &Builder::signalBuildingStart);
    QSignalSpy progress(&builder, &Builder::signalNodesInserted);
    builder.build();
    // The signal carries an int, so a total of 1000000000000 must be capped and not cut down to
    // its lower 32 bits.
    QCOMPARE(values(start), QList<int> { INT_MAX });
    // The step comes from the 64-bit total: far more than the 1001 rows.
    QVERIFY(progress.isEmpty());
}

// A link alone makes no root. Both calls must throw before they signal, change the counted state
// or leave a file at the target, so a listener never sees a start without an end.
void TestBuilder::noRootThrowsAndEmitsNothing()
{
    Builder builder(fileName());
    builder.addChild(QStringLiteral("a"), QStringLiteral("b"));
    QSignalSpy countingStart(&builder, &Builder::signalCountingStart);
    QSignalSpy counted(&builder, &Builder::signalNodesCounted);
    QSignalSpy buildingStart(&builder, &Builder::signalBuildingStart);
    QSignalSpy inserted(&builder, &Builder::signalNodesInserted);
    QVERIFY_EXCEPTION_THROWN(builder.count(true), Builder::NoRootException);
    QVERIFY_EXCEPTION_THROWN(builder.build(), Builder::NoRootException);
    QVERIFY(countingStart.isEmpty() && counted.isEmpty());
    QVERIFY(buildingStart.isEmpty() && inserted.isEmpty());
    QVERIFY(!builder.isCounted());
    QVERIFY(!QFileInfo::exists(fileName()));
}

void TestBuilder::dataStringMatchesQtJson_data()
{
    QTest::addColumn<DataMap>("data");
    // Puts the text under test beside two plain count entries, so that the separators between
    // entries are compared as well.
    const auto name = [](const QString& text) {
        return DataMap { { QStringLiteral("accumCount"), QStringLiteral("15") },
            { QStringLiteral("count"), QStringLiteral("3") },
            { QStringLiteral("scientific name"), text } };
    };
    QString controls;
    for (ushort u = 0; u < 0x20; ++u)
        controls += QChar(u);
    QString allBmp;
    // The counter is wider than 16 bits on purpose: a ushort could never exceed 0xffff, and the
    // loop would not end. Surrogates are skipped because two neighbours could form a pair; they
    // have a row of their own.
    for (uint u = 0x20; u <= 0xffff; ++u) {
        if (!QChar::isSurrogate(u))
            allBmp += QChar(u);
    }

    QTest::newRow("empty") << DataMap();
    QTest::newRow("plain") << name(QStringLiteral("Escherichia coli"));
    QTest::newRow("quotes and backslashes") << name(QStringLiteral("a \"b\" c\\d \\\"e"));
    QTest::newRow("newlines and tabs") << name(QStringLiteral("line\nnext\r\n\ttab"));
    QTest::newRow("control characters") << name(controls + QChar(0x7f));
    QTest::newRow("non-ASCII letters") << name(QStringLiteral("Ångström Müller 大肠杆菌 Ωμέγα"));
    // Each of these characters takes two UTF-16 units, which must end up as one character in the
    // UTF-8 text.
    QTest::newRow("outside the BMP") << name(QStringLiteral("\U0001F9A0 \U00010400"));
    QTest::newRow("every BMP character") << name(allBmp);
    // None of the three forms a pair: 0xd800 is followed by "x", and 0xdc00 before 0xdbff is the
    // wrong order. Such text is not valid Unicode, so the result has to follow what Qt makes of
    // it.
    QTest::newRow("lone surrogates")
        << name(QString(QChar(0xd800)) + QStringLiteral("x") + QChar(0xdc00) + QChar(0xdbff));
    QTest::newRow("empty value") << name(QString());
    // QMap sorts its keys by UTF-16 unit, so they come as "Alpha", "zeta", "é key". Order and key
    // escaping must both match Qt's.
    QTest::newRow("other keys") << DataMap { { QStringLiteral("zeta"), QStringLiteral("1") },
        { QStringLiteral("Alpha"), QStringLiteral("2") },
        { QStringLiteral("é key"), QStringLiteral("3") } };
    QTest::newRow("value that is no text") << DataMap { { QStringLiteral("n"), 5 } };
}

// Qt's own compact JSON is the reference, byte for byte, first for the node's text and then for
// what is read back from the file.
void TestBuilder::dataStringMatchesQtJson()
{
    QFETCH(DataMap, data);
    const QByteArray expected
        = QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact);

    Builder builder(fileName());
    builder.addRoot(QStringLiteral("r"));
    Builder::Node* root = builder.getRoot();
    // Set directly and not through addData, so the number in the last row reaches getDataString as
    // an int, as it does Qt's writer.
    root->data = data;
    QCOMPARE(root->getDataString().toUtf8(), expected);

    builder.build();
    const auto file = wz::test::FileRows::read(fileName());
    QCOMPARE(file.nodes.size(), 1);
    QCOMPARE(file.nodes.first().data, expected);
    QCOMPARE(file.nodes.first().types, QStringLiteral("textintegertext"));
}

WZ_TEST_CORE_MAIN(TestBuilder)
#include "tst_Builder.moc"
