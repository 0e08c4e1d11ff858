/*
 * Drives the ontology code from input files to written chart files and compares the rows that come
 * out. A small hand-written taxonomy is zipped once in initTestCase. The taxonomy tests turn an
 * archive into ncbi.ontology through buildTaxonomy, and countOnTaxonomy then replays that file
 * together with a source of counts into target.piechart. Krona and QIIME inputs need no taxonomy
 * and go through countAndBuild into chart.piechart. The files share one temporary folder under
 * fixed names, so a later build replaces an earlier one, and buildTaxonomy has to run before
 * countOnTaxonomy.
 */
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/Source.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceMgtaxaText.h"
#include "ontology/SourceOntology.h"
#include "ontology/SourceQiimeText.h"
#include "ontology/TaxonomyDatabase.h"

#include "tests/ontology/FileRows.h"
#include "tests/ontology/SourceTesting.h"
#include "tests/support/TestMain.h"
#include "tests/support/ZipWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Qel::Ontology::BuilderSource;
using wz::test::ZipWriter;
using SourceMaker = std::function<Qel::Ontology::Source*(const QString& folder)>;

namespace {

// Ten taxa as id, parent and rank. Node 1 is its own parent, as the root of a taxonomy dump is.
// 10239 hangs directly under the root and gets no count in these tests, so it is the one taxon
// that trimming removes.
const QByteArray nodes = "1\t|\t1\t|\tno rank\t|\n"
                         "131567\t|\t1\t|\tcellular root\t|\n"
                         "2\t|\t131567\t|\tdomain\t|\n"
                         "1224\t|\t2\t|\tphylum\t|\n"
                         "1236\t|\t1224\t|\tclass\t|\n"
                         "562\t|\t1236\t|\tspecies\t|\n"
                         "1239\t|\t2\t|\tphylum\t|\n"
                         "2759\t|\t131567\t|\tdomain\t|\n"
                         "9606\t|\t2759\t|\tspecies\t|\n"
                         "10239\t|\t1\t|\tacellular root\t|\n";
// The expected rows show scientific names. The synonym of 1, the common name of 562 and the filled
// third field of 2 are decoys that must not take their place.
const QByteArray names = "1\t|\troot\t|\t\t|\tscientific name\t|\n"
                         "1\t|\tall\t|\t\t|\tsynonym\t|\n"
                         "131567\t|\tcellular organisms\t|\t\t|\tscientific name\t|\n"
                         "2\t|\tBacteria\t|\tBacteria <bacteria>\t|\tscientific name\t|\n"
                         "1224\t|\tPseudomonadota\t|\t\t|\tscientific name\t|\n"
                         "1236\t|\tGammaproteobacteria\t|\t\t|\tscientific name\t|\n"
                         "562\t|\tEscherichia coli\t|\t\t|\tscientific name\t|\n"
                         "562\t|\tE. coli\t|\t\t|\tcommon name\t|\n"
                         "1239\t|\tBacillota\t|\t\t|\tscientific name\t|\n"
                         "2759\t|\tEukaryota\t|\t\t|\tscientific name\t|\n"
                         "9606\t|\tHomo sapiens\t|\t\t|\tscientific name\t|\n"
                         "10239\t|\tViruses\t|\t\t|\tscientific name\t|\n";

// Each row of an ontology file as "id own/accumulated count name".
QStringList rowsOf(const QString& fileName)
{
    // An id can hold a tab, shown as a slash to keep the expected rows readable. Counts are read
    // as JSON strings and a missing one prints as a dash, so "-/-" means never counted while "0/0"
    // means counted and empty.
    QStringList rows;
    for (const auto& row : wz::test::FileRows::read(fileName).nodes) {
        const QJsonObject data = QJsonDocument::fromJson(row.data).object();
        rows << QStringLiteral("%1 %2/%3 %4")
                    .arg(QString(row.id).replace(QLatin1Char('\t'), QLatin1Char('/')),
                        data.value("count").toString("-"), data.value("accumCount").toString("-"),
                        data.value("scientific name").toString("-"));
    }
    return rows;
}

} // namespace

// Qt Test needs the metatype to carry a factory in a data column. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SourceMaker)

// What the viewer does headless: the taxonomy archive to "ncbi.ontology", then the
// replayed taxonomy with a taxon-id source counted and trimmed; a Krona or QIIME file
// counted alone.
class PipelineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test leave out the test functions, which would
        // have no folder or archive to work on.
        QVERIFY(folder_.isValid());
        ZipWriter zip;
        zip.add("nodes.dmp", nodes);
        zip.add("names.dmp", names);
        QVERIFY(zip.write(path("taxdmp.zip")));
    }

    void archiveToTaxonomyOntology()
    {
        buildTaxonomy(path("taxdmp.zip"));
        const Qel::Ontology::Ontology ontology(path("ncbi.ontology"));
        QCOMPARE(ontology.getNodeNumber(), 10);
        QVERIFY(!ontology.isCounted());
        // Rows are not sorted by depth: a node's children form one block, then the first child's
        // whole branch follows before the second child's. So 10239 comes right after its sibling
        // 131567, and 9606 comes last because the branch of 2, down to 562, is written before that
        // of 2759.
        QCOMPARE(rowsOf(path("ncbi.ontology")),
            (QStringList { "1 -/- root", "131567 -/- cellular organisms", "10239 -/- Viruses",
                "2 -/- Bacteria", "2759 -/- Eukaryota", "1224 -/- Pseudomonadota",
                "1239 -/- Bacillota", "1236 -/- Gammaproteobacteria", "562 -/- Escherichia coli",
                "9606 -/- Homo sapiens" }));
    }

    // Three layouts with the same content: 562 twice, 9606 and 1239 once, and 999999, which the
    // taxonomy lacks. One set of expected rows can therefore serve them.
    void taxonIdsOnTheTaxonomy_data()
    {
        QTest::addColumn<SourceMaker>("makeSource");

        // Covers both line endings and two ids on one line. The lambda is wrapped explicitly
        // because its type must match the column's type.
        QTest::newRow("id list") << SourceMaker([](const QString& folder) {
            auto* source = new Qel::Ontology::SourceFrequencies;
            source->fileName
                = wz::test::writeInputFile(folder, "ids.txt", "562\n9606\r\n562 1239\n999999\n");
            return source;
        });
        // The repeated 562 has to add up to 1 + 1 = 2 rather than keep its last value.
        QTest::newRow("id and count pairs") << SourceMaker([](const QString& folder) {
            auto* source = new Qel::Ontology::SourceFrequencies;
            source->fileName = wz::test::writeInputFile(
                folder, "pairs.tsv", "562\t1\n9606\t1\n1239\t1\n999999\t4\n562\t1\n");
            source->columns = 2;
            return source;
        });
        // The id is the third field, and the header line must not add to the root's total of 4.
        QTest::newRow("mg-taxa table") << SourceMaker([](const QString& folder) {
            auto* source = new Qel::Ontology::SourceMgtaxaText;
            source->fileName = wz::test::writeInputFile(folder, "mg.tsv",
                "read\tscore\ttaxon\nr1\t1\t562\nr2\t1\t9606\nr3\t1\t1239\nr4\t1\t999999\n"
                "r5\t1\t562\n");
            return source;
        });
    }

    void taxonIdsOnTheTaxonomy()
    {
        QFETCH(SourceMaker, makeSource);
        buildTaxonomy(path("taxdmp.zip"));
        countOnTaxonomy(makeSource(folder_.path()));

        const Qel::Ontology::Ontology target(path("target.piechart"));
        QVERIFY(target.isCounted());
        // Ten taxa less 10239, whose total is 0. The root's 4 is 562 twice plus 9606 and 1239, so
        // the unknown 999999 is not added at the root.
        QCOMPARE(target.getNodeNumber(), 9);
        QCOMPARE(rowsOf(path("target.piechart")),
            (QStringList { "1 0/4 root", "131567 0/4 cellular organisms", "2 0/3 Bacteria",
                "2759 0/1 Eukaryota", "1224 0/2 Pseudomonadota", "1239 1/1 Bacillota",
                "1236 0/2 Gammaproteobacteria", "562 2/2 Escherichia coli",
                "9606 1/1 Homo sapiens" }));
    }

    // A damaged nodes dump neither re-roots the taxonomy nor counts a taxon twice.
    void damagedTaxonomy_data()
    {
        QTest::addColumn<QByteArray>("dump");
        QTest::addColumn<QByteArray>("ids");
        QTest::addColumn<QStringList>("rows");
        // 99 is its own parent too, but 1 came first and stays the root. 100 hangs under 99,
        // outside that tree, so its count does not show and the root totals 2.
        QTest::newRow("later node its own parent")
            << QByteArray("1\t|\t1\t|\n2\t|\t1\t|\n99\t|\t99\t|\n100\t|\t99\t|\n")
            << QByteArray("2\n100\n2\n") << QStringList { "1 0/2 -", "2 2/2 -" };
        // Node 3 stays under its first parent, 2. Were it linked under 1 as well, its ten counts
        // would reach the root twice, as 20.
        QTest::newRow("taxon under two parents")
            << QByteArray("1\t|\t1\t|\n2\t|\t1\t|\n3\t|\t2\t|\n3\t|\t1\t|\n")
            << QByteArray("3\n").repeated(10)
            << QStringList { "1 0/10 -", "2 0/10 -", "3 10/10 -" };
    }

    void damagedTaxonomy()
    {
        QFETCH(QByteArray, dump);
        QFETCH(QByteArray, ids);
        QFETCH(QStringList, rows);
        wz::test::ZipWriter zip;
        zip.add("nodes.dmp", dump);
        // With no names to load, the expected rows end in a dash.
        zip.add("names.dmp", QByteArray());
        QVERIFY(zip.write(path("damaged.zip")));
        buildTaxonomy(path("damaged.zip"));
        auto* source = new Qel::Ontology::SourceFrequencies;
        source->fileName = wz::test::writeInputFile(folder_.path(), "damaged-ids.txt", ids);
        countOnTaxonomy(source);
        QCOMPARE(rowsOf(path("target.piechart")), rows);
    }

    // Below the root's children, an id starts with the parent's node number, not its path.
    void kronaToChart()
    {
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = wz::test::writeInputFile(folder_.path(), "krona.txt",
            "2\tBacteria\tunclassified\n3\tArchaea\tunclassified\n1\tBacteria\n4\tBacteria\n"
            "0\tViruses\n");
        // Bacteria has 1 + 4 = 5 of its own and 7 with its child. Numbers run in reading order
        // from root 0: Bacteria 1, its child 2, Archaea 3, hence "3/unclassified". Viruses stays
        // although it counts 0, as nothing is trimmed here.
        QCOMPARE(countAndBuild(source),
            (QStringList { "root 0/10 root", "root/Bacteria 5/7 Bacteria",
                "root/Archaea 0/3 Archaea", "root/Viruses 0/0 Viruses",
                "1/unclassified 2/2 unclassified", "3/unclassified 3/3 unclassified" }));
        QVERIFY(Qel::Ontology::Ontology(path("chart.piechart")).isCounted());
    }

    void qiimeToChart()
    {
        auto* source = new Qel::Ontology::SourceQiimeText;
        source->fileName = wz::test::writeInputFile(folder_.path(), "qiime.txt",
            "Taxon\tS1\tS2\n"
            "k__Bacteria;p__Firmicutes\t0.25\t0.57\n"
            "k__Bacteria;Other\t0.05\t0.13\n"
            "k__Archaea;p__\t0.7\t0.3\n");
        // Columns are numbered from 0 after the taxon field, so this picks S2.
        source->column = 1;
        source->countScale = 10000.0;
        // "Other" makes no node: its 0.13 becomes the 1300 that Bacteria owns. The empty "p__"
        // still makes a node named "p". As a double, 0.57 times 10000 falls just below 5700, and
        // the row must still show 5700.
        QCOMPARE(countAndBuild(source),
            (QStringList { "root 0/10000 root", "root;k  Bacteria 1300/7000 k  Bacteria",
                "root;k  Archaea 0/3000 k  Archaea", "1;p  Firmicutes 5700/5700 p  Firmicutes",
                "3;p 3000/3000 p" }));
        QVERIFY(Qel::Ontology::Ontology(path("chart.piechart")).isCounted());
    }

private:
    QString path(const QString& name) const { return folder_.filePath(name); }

    // Stops short of count(), which is why the file holds no counts. The database is declared
    // before the builder and so is destroyed after it.
    void buildTaxonomy(const QString& archive)
    {
        Qel::Ncbi::TaxonomyDatabase database(archive);
        database.open();
        BuilderSource builder(path("ncbi.ontology"));
        for (auto* source : database.getSources())
            builder.addSource(source);
        builder.load();
        builder.build();
    }

    // The replayed taxonomy with the source, counted and trimmed into "target.piechart".
    void countOnTaxonomy(Qel::Ontology::Source* source)
    {
        BuilderSource builder(path("target.piechart"));
        auto* replay = new Qel::Ontology::SourceOntology;
        replay->fileName = path("ncbi.ontology");
        builder.addSource(replay);
        builder.addSource(source);
        builder.load();
        // True drops the nodes whose total is 0. Counting must come after load(), which fills the
        // tree, and before build(), which writes it.
        builder.count(true);
        builder.build();
    }

    // The untrimmed counterpart of countOnTaxonomy: nodes with a zero total stay in the rows it
    // returns.
    QStringList countAndBuild(Qel::Ontology::Source* source)
    {
        BuilderSource builder(path("chart.piechart"));
        builder.addSource(source);
        builder.load();
        builder.count(false);
        builder.build();
        return rowsOf(path("chart.piechart"));
    }

    QTemporaryDir folder_;
};

WZ_TEST_CORE_MAIN(PipelineTest)
#include "tst_Pipeline.moc"
