/*
 * Runs the taxonomy, id list, Krona, QIIME and MG-taxa readers over sample files from a shared
 * data folder and checks the trees they give. A typical test sets up a source, adds it to a
 * BuilderSource, calls load(), then count() where subtree totals are needed, and looks at the tree
 * in memory. Two tests also call build() and read the written file: taxonomyDumps and namedCharts,
 * which compares a digest of the rows. The helpers at the top walk the builder's nodes, and those
 * at the end of the class make configured sources. When the data folder is absent the whole run is
 * skipped.
 */
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/SourceBcp.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceMgtaxaText.h"
#include "ontology/SourceQiimeText.h"
#include "ontology/TaxonomyDatabase.h"

#include "tests/ontology/FileRows.h"
#include "tests/ontology/SourceTesting.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestMain.h"
#include "tests/support/ZipWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Qel::Ontology::Builder;
using Qel::Ontology::BuilderSource;
using wz::test::ZipWriter;
using Counts = QMap<QString, qint64>;

namespace {

// WZ_SHARED_DATA_DIR has to be a string literal for QStringLiteral. An empty name gives the folder
// itself, which initTestCase uses to test that it exists.
QString sample(const QString& name)
{
    return QStringLiteral(WZ_SHARED_DATA_DIR) + QLatin1Char('/') + name;
}

// The total is stored as text. Before count() has run there is none, and the empty text converts
// to 0, so a forgotten count() looks like an empty chart. The node must not be null.
qint64 accumCount(const Builder::Node* node)
{
    return node->data.value(QStringLiteral("accumCount")).toString().toLongLong();
}

// The node's children by their own name, with their subtree totals.
Counts childTotals(const Builder::Node* node)
{
    // A map keyed by name makes the comparison independent of child order. Two children with the
    // same name would share one entry, the later total replacing the earlier.
    Counts totals;
    for (const auto* child : node->children)
        totals.insert(
            child->data.value(QStringLiteral("scientific name")).toString(), accumCount(child));
    return totals;
}

// The ids from the root down to the node of that id, empty when it is not in the tree.
QStringList lineageOf(const Builder::Node* node, const QString& id)
{
    // Searches depth first and puts the path together on the way back: the match returns its own
    // id, and each caller on the path puts its id in front. For 562 under 561 this gives 562, then
    // 561 562, and so on up to the root.
    if (node->id == id)
        return { id };
    for (const auto* child : node->children) {
        const QStringList below = lineageOf(child, id);
        if (!below.isEmpty())
            return QStringList { node->id } + below;
    }
    return {};
}

} // namespace

// The public sample files: each loads; where the format is read as intended, the totals
// their README states come out; the others pin what this reader makes of them.
class RealSamplesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions as well, so a machine without the
        // samples reports no failures.
        if (!QDir(sample(QString())).exists())
            QSKIP("the public sample files are not on this machine");
        QVERIFY(folder_.isValid());
    }

    void taxonomyDumps_data()
    {
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("nodeNumber");
        QTest::addColumn<QString>("rootName");
        QTest::addColumn<QStringList>("lineage");

        // Nine ids from the root to the species. The first dump has ten nodes, so one lies off
        // this line; the 2020 dump has nine and is a single chain.
        const QStringList ecoli { "1", "131567", "2", "1224", "1236", "91347", "543", "561",
            "562" };
        QTest::newRow("onecodex") << "taxdump/onecodex_nodes.dmp"
                                  << "taxdump/onecodex_names.dmp" << 10 << "root" << ecoli;
        QTest::newRow("onecodex 2020")
            << "taxdump/onecodex_ncbi_subset_tax.nodes.dmp"
            << "taxdump/onecodex_ncbi_subset_tax.names.dmp" << 9 << "root" << ecoli;
        // This dump has no 131567 level, so 2 sits directly under the root, and the root is called
        // "all". Its eight nodes are again one chain.
        QTest::newRow("joltax") << "taxdump/joltax_nodes.dmp"
                                << "taxdump/joltax_names.dmp" << 8 << "all"
                                << QStringList { "1", "2", "1224", "1236", "91347", "543", "561",
                                       "562" };
    }

    void taxonomyDumps()
    {
        QFETCH(QString, nodes);
        QFETCH(QString, names);
        QFETCH(int, nodeNumber);
        QFETCH(QString, rootName);
        QFETCH(QStringList, lineage);
        ZipWriter zip;
        // The samples have names of their own; inside the archive they take the names nodes.dmp
        // and names.dmp, as in the archive tst_Pipeline.cpp builds.
        zip.add("nodes.dmp", wz::test::readFile(sample(nodes)));
        zip.add("names.dmp", wz::test::readFile(sample(names)));
        const QString archive = folder_.filePath("taxdmp.zip");
        QVERIFY(zip.write(archive));

        Qel::Ncbi::TaxonomyDatabase database(archive);
        database.open();
        BuilderSource builder(folder_.filePath("ncbi.ontology"));
        for (auto* source : database.getSources())
            builder.addSource(source);
        builder.load();
        builder.build();

        const Qel::Ontology::Ontology ontology(builder.getFileName());
        QCOMPARE(ontology.getNodeNumber(), nodeNumber);
        QVERIFY(!ontology.isCounted());
        // From here the checks use the builder's own tree, so build() has to leave the nodes in
        // place after writing the file.
        QCOMPARE(builder.getRoot()->id, QStringLiteral("1"));
        QCOMPARE(lineageOf(builder.getRoot(), "562"), lineage);
        // The lookup is not checked for null, so an id passed here must be in the dump.
        auto name = [&](const QString& id) {
            return builder.findNode(id)->data.value("scientific name").toString();
        };
        QCOMPARE(name("1"), rootName);
        QCOMPARE(name("562"), QStringLiteral("Escherichia coli"));
        QCOMPARE(name("2"), QStringLiteral("Bacteria"));
        QCOMPARE(name("1236"), QStringLiteral("Gammaproteobacteria"));
        // The genus has the species as its single child, so the names records loaded after the
        // nodes must not add a second one.
        QCOMPARE(builder.findNode("561")->children.size(), 1);
    }

    // The dump's other files, read as node records, load without harm: merged ids hang
    // under their new id, deleted ids under the empty id, and no root is named.
    void taxdumpCompanions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("children");
        // Three old ids were merged into 1883. Read as id and parent, each such record makes the
        // old id a child of the new one.
        QTest::newRow("merged") << "taxdump/taxdumpy_merged.dmp"
                                << "1883" << 3;
        // A deleted-node record has no second field, so its parent id is empty and the ten records
        // gather under one node with an empty id.
        QTest::newRow("delnodes") << "taxdump/taxdumpy_delnodes.dmp"
                                  << "" << 10;
    }

    void taxdumpCompanions()
    {
        QFETCH(QString, file);
        QFETCH(QString, parent);
        QFETCH(int, children);
        auto* source = new Qel::Ontology::SourceBcp;
        source->fileName = sample(file);
        source->fieldSeparator = QStringLiteral("\t|\t");
        source->recordSeparator = QStringLiteral("\t|\n");
        source->lastTerminator = QStringLiteral("\t|");
        // Field 1, counted from 0, becomes the parent link. Without that name the records would
        // have nothing to hang under and the child counts below would not come out.
        source->namedColumns.insert(1, QStringLiteral("parent-id"));
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        // Loading alone links the nodes, so neither count() nor build() is called. A null root is
        // the expected result here, not an error.
        QVERIFY(builder.getRoot() == nullptr);
        QVERIFY(builder.findNode(parent) != nullptr);
        QCOMPARE(builder.findNode(parent)->children.size(), children);
    }

    void taxonIdLists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("distinct");

        // In these four lists the total equals the number of distinct ids: an id counts one per
        // appearance and none appears twice.
        QTest::newRow("taxids") << "taxids/taxonkit_taxids.txt" << 1 << qint64(12) << 12;
        QTest::newRow("taxids2") << "taxids/taxonkit_taxids2.txt" << 1 << qint64(10) << 10;
        QTest::newRow("taxids3") << "taxids/taxonkit_taxids3.txt" << 1 << qint64(10) << 10;
        QTest::newRow("taxdumpy") << "taxids/taxdumpy_taxids.list" << 1 << qint64(8) << 8;
        // Fractional abundances are no counts: every id counts 0.
        QTest::newRow("abundance2") << "taxids/taxonkit_abundance2.tsv" << 2 << qint64(0) << 8;
        // A third column of notes is read as further pairs, so ids count as numbers.
        QTest::newRow("abundance with notes")
            << "taxids/taxonkit_abundance.tsv" << 2 << qint64(2380960) << 7;
    }

    void taxonIdLists()
    {
        QFETCH(QString, file);
        QFETCH(int, columns);
        QFETCH(qint64, total);
        QFETCH(int, distinct);
        auto* source = new Qel::Ontology::SourceFrequencies;
        source->fileName = sample(file);
        source->columns = columns;
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        // The source is read after load() has filled its frequencies, through the plain pointer,
        // so it has to stay alive as long as the builder does.
        QCOMPARE(source->frequencies.getTotal(), total);
        QCOMPARE(source->frequencies.keys().size(), distinct);
        // An id gets one node however often it appears, even when its count is 0: the second
        // abundance file has total 0 and still 8 nodes.
        QCOMPARE(builder.getNodeNumber(), source->frequencies.keys().size());
    }

    void kronaFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<Counts>("topLevel");

        // The top-level totals add up to the file's total, 24003 + 6 + 1 = 24010, so no count sits
        // on the root itself.
        QTest::newRow("ERR4334351")
            << "krona/ERR4334351_SILVA-SSU.txt" << qint64(24010)
            << Counts { { "sk__Bacteria", 24003 }, { "sk__Archaea", 6 }, { "sk__Eukaryota", 1 } };
        // The odd prefix is part of the name, so these 2 stay apart from the other Archaea; 4 + 2
        // is the 6 of the file above.
        QTest::newRow("ERRTAXRANKS") << "krona/ERRTAXRANKS_SILVA-SSU.txt" << qint64(24010)
                                     << Counts { { "sk__Bacteria", 24003 }, { "sk__Archaea", 4 },
                                            { "skkkk__Archaea", 2 }, { "sk__Eukaryota", 1 } };
        QTest::newRow("UNITE") << "krona/SRR17062740_UNITE.txt" << qint64(155)
                               << Counts { { "sk__Eukaryota", 155 } };
        QTest::newRow("ITSoneDB") << "krona/SRR17062740_ITSoneDB.txt" << qint64(153)
                                  << Counts { { "sk__Eukaryota", 153 } };
        QTest::newRow("mgnify cat")
            << "krona/mgnify_cat_classification_krona.tsv" << qint64(30)
            << Counts { { "d__Bacteria", 20 }, { "unclassified", 9 }, { "d__Eukaryota", 1 } };
        // The count field is not a number: the line is skipped.
        QTest::newRow("EMPTY") << "krona/EMPTY_SILVA-SSU.txt" << qint64(0) << Counts();
        // Fractional magnitudes are no whole numbers: every line is skipped.
        QTest::newRow("fractions") << "krona/SRR11125891.krona.tsv" << qint64(0) << Counts();
    }

    void kronaFiles()
    {
        QFETCH(QString, file);
        QFETCH(qint64, total);
        // The alias is needed here: written out, the map type contains a comma, which the macro
        // would take as the end of its first argument.
        QFETCH(Counts, topLevel);
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = sample(file);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        builder.count(false);
        // The root exists even when no line was accepted; the two empty cases rely on this, as
        // accumCount would read through a null pointer otherwise.
        QCOMPARE(accumCount(builder.getRoot()), total);
        QCOMPARE(childTotals(builder.getRoot()), topLevel);
    }

    void kronaWholeLineageField()
    {
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = sample("krona/ERZ1049443.krona.txt");
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        builder.count(false);
        QCOMPARE(accumCount(builder.getRoot()), qint64(171));
        const Counts top = childTotals(builder.getRoot());
        // This file holds a lineage in one field, so it is not split into levels and the tree is
        // flat. Ten children plus the root are the 11 rows that namedCharts expects for the same
        // file.
        QCOMPARE(top.size(), 10);
        QCOMPARE(top.value("unclassified"), qint64(46));
    }

    void qiimeTables_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rows");

        for (int level = 2; level <= 6; ++level) {
            // The expected number of taxon lines per file, starting at level 2, so level 6 reads
            // rows[4] = 27. The array has to grow along with the loop's upper limit.
            const int rows[] = { 1, 8, 12, 14, 27 };
            const QString file = QStringLiteral("qiime/qiime_otu_table_L%1.txt").arg(level);
            // Two sample columns per file, the first and the ninth, which makes ten cases from
            // five files.
            for (int column : { 0, 8 }) {
                QTest::addRow("L%d column %d", level, column) << file << column << rows[level - 2];
            }
        }
        QTest::newRow("americangut a") << "qiime/americangut_test_taxa.txt" << 0 << 8;
        QTest::newRow("americangut b") << "qiime/americangut_test_taxa.txt" << 1 << 8;
    }

    // Each sample column sums to 1, so the counts at scale 10000 add up to 10000 less what
    // truncation takes, under one top-level node.
    void qiimeTables()
    {
        QFETCH(QString, file);
        QFETCH(int, column);
        QFETCH(int, rows);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(qiimeSource(file, column));
        builder.load();
        builder.count(false);
        const qint64 total = accumCount(builder.getRoot());
        // A line loses less than one count when its scaled share is cut to a whole number, so the
        // loss is at most the number of lines. For L2 with one line only 9999 and 10000 pass; for
        // L6 the range is 9973 to 10000.
        QVERIFY2(total <= 10000 && total >= 10000 - rows, qPrintable(QString::number(total)));
        QCOMPARE(builder.getRoot()->children.size(), 1);
    }

    void americangutIsExact()
    {
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(qiimeSource("qiime/americangut_test_taxa.txt", 0));
        builder.load();
        builder.count(false);
        // Unlike the range allowed in qiimeTables, nothing may be lost here: the scaled shares
        // have to come out as whole numbers, such as the 1000 checked below.
        QCOMPARE(accumCount(builder.getRoot()), qint64(10000));
        // The file has one top-level node, as qiimeTables checks, so the first child is the whole
        // chart.
        const auto* bacteria = builder.getRoot()->children.first();
        QCOMPARE(bacteria->children.size(), 8);
        // The two spaces stand for the double underscore in the file, which the reader replaces in
        // names.
        QCOMPARE(childTotals(bacteria).value("p  Testomatic"), qint64(1000));
    }

    // The later layout puts a comment line before the column header; both layouts give the
    // same chart.
    void qiimeCommentHeader_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("commented");
        QTest::newRow("L2") << "qiime/qiime_otu_table_L2.txt"
                            << "qiime/qiime_commentheader_otu_table_L2.txt";
        QTest::newRow("L6") << "qiime/qiime_otu_table_L6.txt"
                            << "qiime/qiime_commentheader_otu_table_L6.txt";
    }

    void qiimeCommentHeader()
    {
        QFETCH(QString, plain);
        QFETCH(QString, commented);
        // Column 3 has to mean the same sample in both layouts, so the extra comment line must not
        // shift the column numbering.
        const QStringList expected = countedTree(qiimeSource(plain, 3));
        QCOMPARE(countedTree(qiimeSource(commented, 3)), expected);
    }

    void qiimeMappingLayout()
    {
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(qiimeSource("qiime/qiime_Fasting_Map_L2.txt", 5));
        builder.load();
        builder.count(false);
        const Counts samples = childTotals(builder.getRoot());
        // In this layout the lines are samples rather than taxa, so the nine samples become the
        // root's children. Each has a share of 1 in column 5, which gives 9 * 10000 = 90000.
        QCOMPARE(samples.size(), 9);
        QCOMPARE(samples.value("PC.355"), qint64(10000));
        QCOMPARE(accumCount(builder.getRoot()), qint64(90000));
        // Another column changes the counts but not the nodes: the root and nine samples again
        // make ten lines.
        QCOMPARE(countedTree(qiimeSource("qiime/qiime_Fasting_Map_L2.txt", 0)).size(), 10);
    }

    // Each sample's whole chart but its ids: per row, in row order, the number of children
    // and the data (names and counts). Row order and children numbers fix the tree, so how
    // the sources make their ids must leave these digests as they are.
    void namedCharts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("digest");

        QTest::newRow("krona ERR4334351") << "krona/ERR4334351_SILVA-SSU.txt" << kronaText << 514
                                          << QByteArray("da9240ac79f000242f0f72cdb106b03fb469b745");
        QTest::newRow("krona ERRTAXRANKS")
            << "krona/ERRTAXRANKS_SILVA-SSU.txt" << kronaText << 517
            << QByteArray("cc6ad414c1b44ad854e5aacdbbd70744e243e26a");
        QTest::newRow("krona ERZ1049443") << "krona/ERZ1049443.krona.txt" << kronaText << 11
                                          << QByteArray("541bd335c7b725648580fc236c6b2292c6ea6ac1");
        QTest::newRow("krona UNITE") << "krona/SRR17062740_UNITE.txt" << kronaText << 26
                                     << QByteArray("19bec56cef4dafbc1b5ea620c82a0f5b89b2946f");
        QTest::newRow("krona ITSoneDB") << "krona/SRR17062740_ITSoneDB.txt" << kronaText << 16
                                        << QByteArray("ebe8b24c75c0525e5946bd34855905db8fe436f2");
        QTest::newRow("krona mgnify cat")
            << "krona/mgnify_cat_classification_krona.tsv" << kronaText << 41
            << QByteArray("02c6f655c19e14994a9bf06044dc1cdae618931e");
        // The same digest as the fractions case below: both files leave a lone root that counts 0.
        QTest::newRow("krona EMPTY") << "krona/EMPTY_SILVA-SSU.txt" << kronaText << 1
                                     << QByteArray("c73a1a7c95d6872078e1158859f9d22c622222da");
        QTest::newRow("krona fractions") << "krona/SRR11125891.krona.tsv" << kronaText << 1
                                         << QByteArray("c73a1a7c95d6872078e1158859f9d22c622222da");
        QTest::newRow("qiime L2 column 0")
            << "qiime/qiime_otu_table_L2.txt" << 0 << 3
            << QByteArray("667758049a38be9407fc52b5766a19a16fe4259c");
        // Equal to the digest of column 0. The file has a single taxon line, so its three nodes
        // carry the same counts in either column.
        QTest::newRow("qiime L2 column 8")
            << "qiime/qiime_otu_table_L2.txt" << 8 << 3
            << QByteArray("667758049a38be9407fc52b5766a19a16fe4259c");
        QTest::newRow("qiime L3 column 0")
            << "qiime/qiime_otu_table_L3.txt" << 0 << 10
            << QByteArray("4ae7e237b2ab1392def4abfbfa90d379609cc537");
        QTest::newRow("qiime L3 column 8")
            << "qiime/qiime_otu_table_L3.txt" << 8 << 10
            << QByteArray("b0015ede0ffb7e39e40b2c7996eb900fd0e3fe4a");
        QTest::newRow("qiime L4 column 0")
            << "qiime/qiime_otu_table_L4.txt" << 0 << 20
            << QByteArray("ebd0c18fd60fe5b7a3ffd585cc080d6f86be4706");
        QTest::newRow("qiime L4 column 8")
            << "qiime/qiime_otu_table_L4.txt" << 8 << 20
            << QByteArray("69a66aa4c5dbbf2ded24bd95e2b05122e402e73d");
        QTest::newRow("qiime L5 column 0")
            << "qiime/qiime_otu_table_L5.txt" << 0 << 32
            << QByteArray("4a0be0763f8d15516c1f2e199abb360f04744b77");
        QTest::newRow("qiime L5 column 8")
            << "qiime/qiime_otu_table_L5.txt" << 8 << 32
            << QByteArray("81824a6c55949dfeff008c514df66609b8cf4b1c");
        QTest::newRow("qiime L6 column 0")
            << "qiime/qiime_otu_table_L6.txt" << 0 << 55
            << QByteArray("effb7381b4a8f3cfe6973f300286fe14a2dfa3d8");
        QTest::newRow("qiime L6 column 8")
            << "qiime/qiime_otu_table_L6.txt" << 8 << 55
            << QByteArray("5493fbbdd5e2db74b89dd2d07ca6a651f6672280");
        QTest::newRow("qiime commented L6")
            << "qiime/qiime_commentheader_otu_table_L6.txt" << 3 << 55
            << QByteArray("f797df7b162e8e685d870080a6d325d59631bdac");
        QTest::newRow("qiime americangut")
            << "qiime/americangut_test_taxa.txt" << 1 << 10
            << QByteArray("4dd478b213d1d7e7a8406f8e214a73c591e1eccf");
        QTest::newRow("qiime mapping") << "qiime/qiime_Fasting_Map_L2.txt" << 5 << 10
                                       << QByteArray("21e1e64b83df76ef41b20178d902f07d7d690a23");
    }

    void namedCharts()
    {
        QFETCH(QString, file);
        QFETCH(int, column);
        QFETCH(int, rows);
        QFETCH(QByteArray, digest);
        const QString chart = folder_.filePath("named.piechart");
        {
            // The inner block ends the builder's life before the file is read back, so the rows
            // compared come from the file alone.
            BuilderSource builder(chart);
            // The value -1 cannot be a column, so it can mark a Krona file in the shared column
            // field.
            builder.addSource(column == kronaText ? kronaSource(file) : qiimeSource(file, column));
            builder.load();
            builder.count(false);
            builder.build();
        }
        const auto written = wz::test::FileRows::read(chart);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // Ids are left out of the hash on purpose, see above. The data goes in as raw bytes, so a
        // changed key order or number format in the JSON alters the digest even when the chart is
        // the same.
        for (const auto& row : written.nodes)
            hash.addData(QByteArray::number(row.count) + '\t' + row.data + '\n');
        // The row count is compared first because a difference there says more than two unequal
        // digests.
        QCOMPARE(written.nodes.size(), rows);
        QCOMPARE(hash.result().toHex(), digest);
    }

    // Read as MG-taxa tables, the third field is a run's count: each record counts one
    // for that number.
    void lineageSummariesAsMgTaxa_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("distinct");
        QTest::addColumn<QString>("zeros");
        // The last field is the expected count of the node "0", that is, how many records have a
        // zero in their third field.
        QTest::newRow("PR2") << "lineage-summaries/chunk1_PR2_study_summary.tsv" << 115 << "1052";
        QTest::newRow("SILVA") << "lineage-summaries/chunk1_SILVA-SSU_study_summary.tsv" << 99
                               << "589";
        QTest::newRow("motus") << "lineage-summaries/chunk1_motus_study_summary.tsv" << 3 << "2";
        // The dash means that no record has a zero there, so no such node may exist.
        QTest::newRow("assembly") << "lineage-summaries/chunk1_taxonomy_study_summary.tsv" << 10
                                  << "-";
    }

    void lineageSummariesAsMgTaxa()
    {
        QFETCH(QString, file);
        QFETCH(int, distinct);
        QFETCH(QString, zeros);
        auto* source = new Qel::Ontology::SourceMgtaxaText;
        source->fileName = sample(file);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        QCOMPARE(builder.getNodeNumber(), distinct);
        auto* zero = builder.findNode("0");
        // findNode gives null for an id that was not read. The node's own count is set by load()
        // already; only subtree totals need count().
        QCOMPARE(zero ? zero->data.value("count").toString() : QStringLiteral("-"), zeros);
        // Plain counts carry no parent links, so the nodes stay unconnected and there is no root.
        QVERIFY(builder.getRoot() == nullptr);
    }

private:
    // The column of a Krona text, which has none.
    static constexpr int kronaText = -1;

    // Returns the base type so that namedCharts can choose between this and qiimeSource in one
    // conditional expression; two unrelated derived pointers would not compile there.
    Qel::Ontology::Source* kronaSource(const QString& file)
    {
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = sample(file);
        return source;
    }

    // Shares are fractions of 1, and the scale turns them into whole counts: 0.25 becomes 2500.
    // The 10000 limits in the tests above depend on this value.
    Qel::Ontology::SourceQiimeText* qiimeSource(const QString& file, int column)
    {
        auto* source = new Qel::Ontology::SourceQiimeText;
        source->fileName = sample(file);
        source->column = column;
        source->countScale = 10000.0;
        return source;
    }

    // Gives the tree as text with totals and percentages, so two charts can be compared after
    // their builders are gone. The percentages need count() to have run.
    QStringList countedTree(Qel::Ontology::Source* source)
    {
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        builder.count(false);
        return wz::test::treeLines(builder, { "accumCount", "percentage" });
    }

    // Shared by the tests, which reuse out.ontology as the output name. The folder and its files
    // are removed when the test object is destroyed.
    QTemporaryDir folder_;
};

WZ_TEST_CORE_MAIN(RealSamplesTest)
#include "tst_RealSamples.moc"
