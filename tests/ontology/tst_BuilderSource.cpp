/*
 * Feeds sources to a BuilderSource and checks what comes out: the signals sent during load(), the
 * tree held in memory, or the rows of the written chart. A test writes its input into the shared
 * temporary folder, hands heap-made sources to addSource and calls load(), which reads them in the
 * order they were added. Tests that need accumulated counts call count() after load(), and build()
 * comes last because it writes the file. Replay tests first write a chart, with Builder or with
 * plain SQL, and then read it back through a SourceOntology.
 */
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceOntology.h"
#include "ontology/SourceQiimeText.h"

#include "tests/ontology/FileRows.h"
#include "tests/ontology/OverflowingInputs.h"
#include "tests/ontology/SourceTesting.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Qel::Ontology::Builder;
using Qel::Ontology::BuilderSource;
using Qel::Ontology::SourceOntology;
using wz::test::OverflowingInput;

namespace {

// Every signal of a builder source, as text, in the order they came.
QStringList* recordSignals(BuilderSource& builder)
{
    // The list lives on the heap because the connected lambdas outlive this call. It is freed when
    // the builder is destroyed, so callers must not delete it or read it after the builder is
    // gone.
    auto* record = new QStringList;
    QObject::connect(&builder, &QObject::destroyed, [record] { delete record; });
    QObject::connect(&builder, &BuilderSource::signalSourceReadingStart,
        [record](int index, const QString& file) {
            *record << QStringLiteral("start %1 %2").arg(index).arg(file);
        });
    QObject::connect(&builder, &BuilderSource::signalSourceTotalSize,
        [record](qint64 size) { *record << QStringLiteral("total %1").arg(size); });
    QObject::connect(&builder, &BuilderSource::signalSourceCurrentPos,
        [record](qint64 pos) { *record << QStringLiteral("pos %1").arg(pos); });
    // These four signals share one signature, which lets one loop connect them. Each leaves the
    // same word, so a test that compares the whole record fails as soon as one of them is sent
    // during load().
    for (auto signal : { &Builder::signalCountingStart, &Builder::signalNodesCounted,
             &Builder::signalBuildingStart, &Builder::signalNodesInserted }) {
        QObject::connect(&builder, signal, [record](int) { *record << "builder"; });
    }
    return record;
}

// The tests pass the result straight to addSource and do not delete it themselves.
SourceOntology* replayOf(const QString& fileName)
{
    auto* source = new SourceOntology;
    source->fileName = fileName;
    return source;
}

// The tree of the file format's worked example, with names and a key of no known meaning.
void writeExample(const QString& fileName)
{
    // The links make seven nodes: R has A and B, A has D and E, D has F, and B has G. Read depth
    // first that is R, A, D, F, E, B, G, the order in which the tests list them.
    Builder builder(fileName);
    builder.addRoot("R");
    // Each link reads "parent child", and a parent is linked before its own children are.
    for (auto link : { "R A", "R B", "A D", "A E", "D F", "B G" }) {
        const QStringList ids = QString(link).split(' ');
        builder.addChild(ids.at(0), ids.at(1));
        // The umlaut makes the name more than plain ASCII, so a replay that damages the text
        // encoding shows up in the comparison.
        builder.addData(ids.at(1), "scientific name", "näme " + ids.at(1));
    }
    builder.addData("R", "scientific name", "root");
    builder.addData("E", "colour", "#ff0000");
    builder.addData("F", "count", "4");
    builder.build();
}

} // namespace

class BuilderSourceTest : public QObject {
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions, so the others can rely on
    // the folder.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void loadWithoutSourcesEmitsNothing()
    {
        BuilderSource builder(path("out.ontology"));
        QStringList* record = recordSignals(builder);
        builder.load();
        QCOMPARE(*record, QStringList());
    }

    // The Krona text has 10 bytes and the QIIME text 18, so the record must read total 10, pos 10
    // and then total 18, pos 18, each pair after its own start signal with index 0 or 1.
    void signalsOfTwoSourcesComeInTurn()
    {
        const QByteArray krona = "5\tA\n3\tA\tB\n";
        const QByteArray qiime = "Taxon\tS1\nk__A\t0.5\n";
        auto* first = new Qel::Ontology::SourceKronaText;
        first->fileName = wz::test::writeInputFile(folder_.path(), "k.txt", krona);
        auto* second = new Qel::Ontology::SourceQiimeText;
        second->fileName = wz::test::writeInputFile(folder_.path(), "q.txt", qiime);
        // Value columns count from zero, so this is S1.
        second->column = 0;
        BuilderSource builder(path("out.ontology"));
        QStringList* record = recordSignals(builder);
        builder.addSource(first);
        builder.addSource(second);
        builder.load();
        // Both files are taken in one block, so each reports its whole size once.
        QCOMPARE(*record,
            (QStringList { "start 0 " + first->fileName,
                QStringLiteral("total %1").arg(krona.size()),
                QStringLiteral("pos %1").arg(krona.size()), "start 1 " + second->fileName,
                QStringLiteral("total %1").arg(qiime.size()),
                QStringLiteral("pos %1").arg(qiime.size()) }));
    }

    // Replay reports its size in nodes, not bytes: the example gives "total 7". Only the first two
    // signals are compared here; the position signals are left to replayReportsClosedNodes.
    void replayRebuildsTheTree()
    {
        writeExample(path("example.ontology"));
        BuilderSource builder(path("out.ontology"));
        QStringList* record = recordSignals(builder);
        builder.addSource(replayOf(path("example.ontology")));
        builder.load();
        QCOMPARE(
            record->mid(0, 2), (QStringList { "start 0 " + path("example.ontology"), "total 7" }));
        // Each line is an id followed by the values of the asked keys in the given order, with "-"
        // for a key the node lacks. E has a colour but no count, which gives "E näme E #ff0000 -".
        QCOMPARE(wz::test::treeLines(builder, { "scientific name", "colour", "count" }),
            (QStringList { "R root - -", "A näme A - -", "D näme D - -", "F näme F - 4",
                "E näme E #ff0000 -", "B näme B - -", "G näme G - -" }));
        QCOMPARE(builder.getNodeNumber(), 7);
    }

    // A damaged row number must not make the replay reserve room for billions of nodes.
    void replayOfFileClaimingMoreRowsThanItHolds()
    {
        writeExample(path("claims.ontology"));
        // The value is the largest int, while the file still holds seven rows. The replay must end
        // with those seven nodes.
        QVERIFY(wz::test::FileRows::execute(path("claims.ontology"),
            { "UPDATE info SET value = '2147483647' WHERE key = 'nodes'" }));
        BuilderSource builder(path("out.ontology"));
        builder.addSource(replayOf(path("claims.ontology")));
        builder.load();
        QCOMPARE(builder.getNodeNumber(), 7);
        QCOMPARE(wz::test::treeLines(builder, { "count" }),
            (QStringList { "R -", "A -", "D -", "F 4", "E -", "B -", "G -" }));
    }

    // Rows "id children" in file order; a damaged file lists A in its own children block.
    void replayOfRowListingItselfAsChild_data()
    {
        // In the second case R takes the next two rows, A and B, as its children. A takes the
        // following row, which is A again with one child, and that child is C. C therefore ends up
        // below A, and depth first the tree reads R, A, C, B.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("no children of its own")
            << QStringList { "R 2", "A 1", "B 0", "A 0" } << QStringList { "R", "A", "B" };
        // The listed A is A itself, so what the file holds below it is A's.
        QTest::newRow("with children") << QStringList { "R 2", "A 1", "B 0", "A 1", "C 0" }
                                       << QStringList { "R", "A", "C", "B" };
    }

    void replayOfRowListingItselfAsChild()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, tree);
        const QString file = path("self.ontology");
        // Both data rows use the same file name, and CREATE TABLE would fail on the tables left by
        // the first.
        QFile::remove(file);
        QStringList statements { "CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)",
            "CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)" };
        // The fields go into the SQL text unquoted by any helper, so ids in the data rows must
        // hold neither spaces nor quotes.
        for (const QString& row : qAsConst(rows)) {
            const QStringList fields = row.split(' ');
            statements << QStringLiteral("INSERT INTO nodes VALUES ('%1', %2, '{}')")
                              .arg(fields.at(0), fields.at(1));
        }
        // The replay needs a filled info table; without it the file counts as unfinished, as
        // unfinishedFileFailsBeforeAnyNode shows.
        statements << QStringLiteral("INSERT INTO info VALUES ('nodes', '%1')").arg(rows.size())
                   << "INSERT INTO info VALUES ('counted', '0')";
        QVERIFY(wz::test::FileRows::execute(file, statements));
        BuilderSource builder(path("out.ontology"));
        builder.addSource(replayOf(file));
        builder.load();
        QCOMPARE(wz::test::treeLines(builder, {}), tree);
    }

    // The root and its 999 children make 1000 nodes. Positions must come as 5, 10 and so on up to
    // 1000, which is 200 signals, the last one equal to the announced total.
    void replayReportsClosedNodes()
    {
        Builder writer(path("wide.ontology"));
        writer.addRoot("r");
        for (int i = 0; i < 999; ++i)
            writer.addChild("r", QString::number(i));
        writer.build();

        BuilderSource builder(path("out.ontology"));
        QStringList* record = recordSignals(builder);
        builder.addSource(replayOf(path("wide.ontology")));
        builder.load();
        QStringList expected { "start 0 " + path("wide.ontology"), "total 1000" };
        for (int pos = 5; pos <= 1000; pos += 5)
            expected << QStringLiteral("pos %1").arg(pos);
        QCOMPARE(*record, expected);
    }

    // The info table exists but is empty, which marks a chart whose writing did not end. The
    // exception must come before the row R is taken over, hence the node number of 0.
    void unfinishedFileFailsBeforeAnyNode()
    {
        const QString file = path("unfinished.ontology");
        QVERIFY(wz::test::FileRows::execute(file,
            { "CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)",
                "CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)",
                "INSERT INTO nodes VALUES ('R', 0, '{}')" }));
        BuilderSource builder(path("out.ontology"));
        builder.addSource(replayOf(file));
        // This source gets no file name. It stands behind the failing one, so load() must throw
        // before its turn comes.
        auto* later = new Qel::Ontology::SourceKronaText;
        builder.addSource(later);
        QVERIFY_EXCEPTION_THROWN(builder.load(), Qel::Ontology::Ontology::InvalidFormatException);
        QCOMPARE(builder.getNodeNumber(), 0);
    }

    // The Krona source makes a root of its own with the id "root". The replayed R stops being the
    // root but can still be found by its id.
    void laterRootReplacesTheReplayedOne()
    {
        writeExample(path("example.ontology"));
        BuilderSource builder(path("out.ontology"));
        builder.addSource(replayOf(path("example.ontology")));
        auto* krona = new Qel::Ontology::SourceKronaText;
        krona->fileName = wz::test::writeInputFile(folder_.path(), "k.txt", "1\tA\n");
        builder.addSource(krona);
        builder.load();
        QCOMPARE(builder.getRoot()->id, QStringLiteral("root"));
        QVERIFY(builder.findNode("R") != nullptr);
    }

    // The flag decides whether count() runs, both before the original is written and after it is
    // replayed.
    void replayRoundTripKeepsEveryRow_data()
    {
        QTest::addColumn<bool>("counted");
        QTest::newRow("uncounted") << false;
        QTest::newRow("counted") << true;
    }

    // Writes a chart, replays it into a second file and compares the two row by row, so whatever
    // the replay drops, reorders or rewrites shows up.
    void replayRoundTripKeepsEveryRow()
    {
        QFETCH(bool, counted);
        const QString original = path("original.ontology");
        const QString copy = path("copy.ontology");
        {
            // The inner scope destroys the first builder before the chart it wrote is read.
            BuilderSource builder(original);
            auto* krona = new Qel::Ontology::SourceKronaText;
            // The four lines make six nodes: the root, Bactéria, Firmicutes, B, a second B below
            // the first, and Z. They cover a non-ASCII name, a name repeated on two levels and a
            // count of zero.
            krona->fileName = wz::test::writeInputFile(
                folder_.path(), "k.txt", "2\tBactéria\tFirmicutes\n5\tB\n1\tB\tB\n0\tZ\n");
            builder.addSource(krona);
            builder.load();
            if (counted)
                builder.count(false);
            builder.build();
        }
        BuilderSource builder(copy);
        builder.addSource(replayOf(original));
        builder.load();
        if (counted)
            builder.count(false);
        builder.build();

        const auto before = wz::test::FileRows::read(original);
        const auto after = wz::test::FileRows::read(copy);
        QCOMPARE(after.nodes.size(), 6);
        // A failed comparison leaves the test function, so equal ids here also prove equal lengths
        // and keep the indexes in the loop below within range.
        QCOMPARE(after.ids(), before.ids());
        QCOMPARE(after.counts(), before.counts());
        for (int i = 0; i < before.nodes.size(); ++i)
            QCOMPARE(after.nodes.at(i).data, before.nodes.at(i).data);
        QCOMPARE(after.info, before.info);
    }

    // Counts that add up beyond 64 bits are held at the largest value, never wrapped.
    void overflowingCountsSaturate_data()
    {
        QTest::addColumn<OverflowingInput>("input");
        QTest::addColumn<QStringList>("expected");

        // This is 2^63 - 1. Two halves of 5 * 10^18 make 10^19, which lies above it, so a parent
        // of both must show the limit.
        const QString limit = QStringLiteral("9223372036854775807");
        const QString half = QStringLiteral("5000000000000000000");
        // The columns are id, count and accumCount. The root has no counts of its own and shows 0,
        // while its accumulated count is held at the limit.
        QTest::newRow("krona") << OverflowingInput::Krona
                               << QStringList { "root 0 " + limit, "root/A " + limit + " " + limit,
                                      "root/B " + limit + " " + limit };
        QTest::newRow("id list") << OverflowingInput::IdList
                                 << QStringList { "1 0 " + limit, "2 " + half + " " + half,
                                        "3 " + half + " " + half };
        QTest::newRow("qiime") << OverflowingInput::Qiime
                               << QStringList { "root 0 " + limit,
                                      "root;k  A " + limit + " " + limit,
                                      "root;k  B " + limit + " " + limit };
    }

    // The tree is compared in memory after count(), which is the step that fills accumCount.
    void overflowingCountsSaturate()
    {
        QFETCH(OverflowingInput, input);
        QFETCH(QStringList, expected);
        BuilderSource builder(path("out.ontology"));
        wz::test::addOverflowingInput(builder, folder_.path(), input);
        builder.load();
        builder.count(false);
        QCOMPARE(wz::test::treeLines(builder, { "count", "accumCount" }), expected);
    }

private:
    // The tests share one folder, so equal names in two tests mean the same file.
    QString path(const QString& name) const { return folder_.filePath(name); }

    // Removes the folder and the charts in it when the test object is destroyed.
    QTemporaryDir folder_;
};

WZ_TEST_CORE_MAIN(BuilderSourceTest)
#include "tst_BuilderSource.moc"
