/*
 * Builds one chart twice from the same small taxonomy, with setTrimmedCountAhead() off and then
 * on, and requires equal signal reports and equal file bytes. Rows written as text become SQL
 * statements for a two-table database, which buildChart() loads into a BuilderSource together with
 * a list of ids before it counts and builds. A damaged taxonomy has to throw the same exception in
 * both modes after the same reports. The tests share one temporary folder, in which the taxonomy
 * is made anew for each data row.
 */
#include "ontology/BuilderSource.h"
#include "ontology/Reader.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceOntology.h"

#include "tests/ontology/FileRows.h"
#include "tests/ontology/SourceTesting.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Qel::Ontology::BuilderSource;

namespace {

// A taxonomy file's rows as "id childCount data", in file order.
using Rows = QStringList;

// Makes an SQL string literal by doubling the single quotes inside; the double quotes of the JSON
// data pass unchanged.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QLatin1Char('\'');
}

// The first two fields are id and child count, and the rest is joined again because the data may
// hold spaces: the first row of lineages gives VALUES ('1', 3, '{"scientific name":"root"}'). The
// count goes in unquoted, so a test can pass a negative number or an SQL text literal there.
QStringList statementsFor(const Rows& rows)
{
    QStringList statements { "CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)",
        "CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)",
        QStringLiteral("INSERT INTO info VALUES ('nodes', %1)").arg(rows.size()),
        "INSERT INTO info VALUES ('counted', 0)" };
    for (const QString& row : rows) {
        const QStringList fields = row.split(QLatin1Char(' '));
        statements << QStringLiteral("INSERT INTO nodes VALUES (%1, %2, %3)")
                          .arg(quoted(fields.at(0)), fields.at(1),
                              quoted(fields.mid(2).join(QLatin1Char(' '))));
    }
    return statements;
}

// A root with `n` leaves "1" ... "n".
Rows fan(int n)
{
    Rows rows { QStringLiteral("root %1 {}").arg(n) };
    for (int i = 1; i <= n; ++i)
        rows << QStringLiteral("%1 0 {}").arg(i);
    return rows;
}

// Parents come before their children: 1 has the children 2, 7 and 8; 2 has 3 and 5; 4 lies below
// 3, and 6 below 5. An index into this list is the id minus one, which the changed copies below
// rely on.
const Rows lineages { "1 3 {\"scientific name\":\"root\"}", "2 2 {\"scientific name\":\"B\"}",
    "3 1 {}", "4 0 {}", "5 1 {}", "6 0 {}", "7 0 {\"rank\":\"x\"}", "8 0 {}" };

} // namespace

// A chart counted with trimming comes out of a replay of only the lineages the later
// sources need byte for byte as out of the whole replay, with the same progress reports.
class SparseReplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void sameChartAndReports_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QByteArray>("ids");
        // 8 hangs directly from the root and comes twice, 6 lies three levels down in the other
        // branch, and 999 is in no row.
        QTest::newRow("ids in two branches") << lineages << QByteArray("8\n6\n8\n999\n");
        // The space makes buildChart() read two columns; 2 is a node with children of its own.
        QTest::newRow("an inner id") << lineages << QByteArray("2 3\n");
        QTest::newRow("no id of the taxonomy") << lineages << QByteArray("999\n");
        QTest::newRow("no ids") << lineages << QByteArray();
        Rows counted = lineages;
        // Id 4 gets a real "count" key, while id 7 below only has the quoted word inside the value
        // of "name".
        counted[3] = "4 0 {\"count\":\"5\"}";
        counted[6] = "7 0 {\"name\":\"\\\"count\\\"\"}";
        QTest::newRow("rows that hold a count") << counted << QByteArray("6\n");
        Rows twice = lineages;
        // The leaf 7 becomes a second row with id 3, so that id stands for both an inner node and
        // a leaf of the root.
        twice[6] = "3 0 {\"scientific name\":\"again\"}";
        QTest::newRow("an id in two rows") << twice << QByteArray("3\n8\n");
        Rows wide = lineages;
        wide[3] = QString::fromUtf8("\xc3\xa9 0 {}");
        QTest::newRow("an id beyond ASCII") << wide << QByteArray("6\n");
        QTest::newRow("a thousand leaves") << fan(1000) << QByteArray("17\n500\n17\n");
    }

    void sameChartAndReports()
    {
        QFETCH(Rows, rows);
        QFETCH(QByteArray, ids);
        writeTaxonomy(rows);
        const QStringList whole = buildChart(ids, false, "whole.piechart");
        const QStringList sparse = buildChart(ids, true, "sparse.piechart");
        QCOMPARE(sparse, whole);
        QCOMPARE(wz::test::readFile(path("sparse.piechart")),
            wz::test::readFile(path("whole.piechart")));
    }

    // Damage is found by the whole replay, with its reports up to there.
    void damagedTaxonomy_data()
    {
        QTest::addColumn<Rows>("rows");
        // The root announces two children but only one row follows.
        QTest::newRow("rows run out") << Rows { "1 2 {}", "2 0 {}" };
        QTest::newRow("rows after the root's subtree") << Rows { "1 1 {}", "2 0 {}", "3 0 {}" };
        QTest::newRow("a negative child count") << Rows { "1 1 {}", "2 -1 {}" };
        // The quotes are part of the field, so statementsFor() passes a text literal into the
        // count column.
        QTest::newRow("a child count of text") << Rows { "1 1 {}", "2 'x' {}" };
        QTest::newRow("no rows") << Rows {};
    }

    void damagedTaxonomy()
    {
        QFETCH(Rows, rows);
        writeTaxonomy(rows);
        QStringList whole;
        QVERIFY_EXCEPTION_THROWN(buildChart("2\n", false, "whole.piechart", &whole),
            Qel::Ontology::Reader::InvalidEndException);
        QStringList sparse;
        QVERIFY_EXCEPTION_THROWN(buildChart("2\n", true, "sparse.piechart", &sparse),
            Qel::Ontology::Reader::InvalidEndException);
        QCOMPARE(sparse, whole);
    }

private:
    QString path(const QString& name) const { return folder_.filePath(name); }

    void writeTaxonomy(const Rows& rows)
    {
        // The statements create their tables, which would fail on the file left by the row before.
        QFile::remove(path("taxonomy.ontology"));
        QVERIFY(wz::test::FileRows::execute(path("taxonomy.ontology"), statementsFor(rows)));
    }

    // The replayed taxonomy with the ids, counted and trimmed; returns the reports made.
    QStringList buildChart(const QByteArray& ids, bool trimmedCountAhead, const QString& target,
        QStringList* reportsSoFar = nullptr)
    {
        QStringList reports;
        // An exception discards the return value, so a caller that expects one passes its own list
        // and still sees the reports made before the throw.
        QStringList& made = reportsSoFar ? *reportsSoFar : reports;
        BuilderSource builder(path(target));
        record(builder, made);
        auto* replay = new Qel::Ontology::SourceOntology;
        replay->fileName = path("taxonomy.ontology");
        // The taxonomy goes in first, which makes the ids a later source that decides which
        // lineages are needed.
        builder.addSource(replay);
        auto* source = new Qel::Ontology::SourceFrequencies;
        source->fileName = wz::test::writeInputFile(folder_.path(), "ids.txt", ids);
        source->columns = ids.contains(' ') ? 2 : 1;
        builder.addSource(source);
        // Apart from the target's name, this is all that differs between the two runs.
        builder.setTrimmedCountAhead(trimmedCountAhead);
        builder.load();
        made << QStringLiteral("total %1").arg(builder.count(true));
        builder.build();
        return made;
    }

    // Must run before load(), or the first signals are missed. The lambdas hold a reference to the
    // list, so it has to outlive the builder. Connections without a context object are direct,
    // which keeps the lines in the order of emission, such as "size 8" and then "pos 3".
    static void record(BuilderSource& builder, QStringList& reports)
    {
        const auto add = [&reports](const char* name) {
            return [&reports, name](qint64 value) {
                reports << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value);
            };
        };
        // This signal has two arguments, so add() does not fit; the text is dropped and the index
        // kept.
        QObject::connect(&builder, &BuilderSource::signalSourceReadingStart,
            [&reports](
                int index, const QString&) { reports << QStringLiteral("source %1").arg(index); });
        QObject::connect(&builder, &BuilderSource::signalSourceTotalSize, add("size"));
        QObject::connect(&builder, &BuilderSource::signalSourceCurrentPos, add("pos"));
        QObject::connect(&builder, &BuilderSource::signalCountingStart, add("counting"));
        QObject::connect(&builder, &BuilderSource::signalNodesCounted, add("counted"));
        QObject::connect(&builder, &BuilderSource::signalBuildingStart, add("building"));
        QObject::connect(&builder, &BuilderSource::signalNodesInserted, add("inserted"));
    }

    QTemporaryDir folder_;
};

WZ_TEST_CORE_MAIN(SparseReplayTest)
#include "tst_SparseReplay.moc"
