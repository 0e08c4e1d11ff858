/*
 * Checks the two sources that build a tree from paths of names, Krona text with a count followed
 * by the names, and QIIME tables with a semicolon path followed by one value per sample. Tests
 * write the content to a temporary folder, load it through a BuilderSource and compare either the
 * name paths with their counts or the ids the nodes received. Krona counts of one path add up,
 * whereas a later QIIME line replaces the earlier value. The remaining tests cover very long
 * paths, ids already taken by other sources, and inputs that are absent or no regular file.
 */
#include "ontology/BuilderSource.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceQiimeText.h"

#include "tests/ontology/SourceTesting.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using Qel::Ontology::Builder;
using Qel::Ontology::BuilderSource;

namespace {

// Large enough to show quadratic growth: with whole paths as ids, at 11 characters a level, an id
// would average about 55 KB and the 10,000 of them would take some 550 MB.
constexpr int deepLevels = 10000;
constexpr qint64 chartLimit = 10 * 1024 * 1024;

} // namespace

// The name-based sources: a tree of names under "root", in which a name is a node only
// within its path.
class SourceNameTreesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Values must read with a decimal point whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(folder_.isValid());
    }

    // Each expected line is the name path, the count and the name, with "-" where a value is not
    // set. The root is there in each row, even for an empty file.
    void krona_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");

        // Counts stay on the node that the line names: the 7 of Firmicutes is not added to the 3
        // of Bacteria, nor are both added to the 10 that the line without names gives the root.
        const QStringList example { "root 10 root", "root/Bacteria 3 Bacteria",
            "root/Bacteria/Firmicutes 7 Firmicutes" };
        QTest::newRow("count-only line")
            << QByteArray("10\n7\tBacteria\tFirmicutes\n3\tBacteria\n") << example;
        QTest::newRow("crlf") << QByteArray("10\r\n7\tBacteria\tFirmicutes\r\n3\tBacteria\r\n")
                              << example;
        QTest::newRow("cr") << QByteArray("10\r7\tBacteria\tFirmicutes\r3\tBacteria\r") << example;
        QTest::newRow("mixed line ends")
            << QByteArray("10\r\n7\tBacteria\tFirmicutes\r3\tBacteria\n") << example;
        // A bare CR is a line end here too. The rest, "teria", becomes a line that does not start
        // with a count and is ignored.
        QTest::newRow("cr in a name ends the line")
            << QByteArray("5\tBac\rteria\n") << QStringList { "root - root", "root/Bac 5 Bac" };
        QTest::newRow("no final line end")
            << QByteArray("10\n7\tBacteria\tFirmicutes\n3\tBacteria") << example;
        QTest::newRow("no count-only line")
            << QByteArray("4\tA\n") << QStringList { "root - root", "root/A 4 A" };
        QTest::newRow("path listed twice adds up")
            << QByteArray("5\tA\n8\tA\n") << QStringList { "root - root", "root/A 13 A" };
        // The -3 leaves the 5 of A unchanged. B has only a negative count and still becomes a
        // node, with count 0.
        QTest::newRow("negative count counts 0") << QByteArray(
            "5\tA\n-3\tA\n-2\tB\n") << QStringList { "root - root", "root/A 5 A", "root/B 0 B" };
        // A line links nothing unless its first field is a whole number, so comments, headings,
        // 2.5, the blank line and "word" leave no trace, not even a node without a count.
        QTest::newRow("lines that are not counts")
            << QByteArray("#comment\nfraction\tphylum\n2.5\tA\n\nword\tB\n1\tC\n")
            << QStringList { "root - root", "root/C 1 C" };
        QTest::newRow("same name under two parents")
            << QByteArray("1\tBacteria\tunclassified\n2\tArchaea\tunclassified\n")
            << QStringList { "root - root", "root/Bacteria - Bacteria",
                   "root/Bacteria/unclassified 1 unclassified", "root/Archaea - Archaea",
                   "root/Archaea/unclassified 2 unclassified" };
        // A name equal to its parent's makes a further level. Likewise a taxon called "root"
        // becomes a child of the root and does not add to the root's own count.
        QTest::newRow("name repeated in a row")
            << QByteArray("3\tA\tA\n1\troot\n")
            << QStringList { "root - root", "root/A - A", "root/A/A 3 A", "root/root 1 root" };
        // An empty name between two TABs is a level of its own. Its expected line ends in a blank
        // because the name after it is empty.
        QTest::newRow("empty name")
            << QByteArray("2\tA\t\tB\n")
            << QStringList { "root - root", "root/A - A", "root/A/ - ", "root/A//B 2 B" };
        QTest::newRow("sum saturates")
            << QByteArray("9223372036854775807\tA\n1\tA\n")
            << QStringList { "root - root", "root/A 9223372036854775807 A" };
        QTest::newRow("empty") << QByteArray() << QStringList { "root - root" };
    }

    void krona()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = wz::test::writeInputFile(folder_.path(), "krona.txt", content);
        QCOMPARE(source->getDescription(), source->fileName);
        QCOMPARE(readTree(source, QLatin1Char('/')), expected);
    }

    // Expected lines hold path, count, percentage and name. `column` picks the sample, with 0 for
    // the first value after the path, and the count is that value times `scale`.
    void qiime_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QStringList>("expected");

        const QByteArray header = "Taxon\tS1\tS2\n";
        const QByteArray firmicutes = header + "k__Bacteria;p__Firmicutes\t0.25\t0.57\n";
        // A level that only leads to a deeper one gets neither count nor percentage. Each
        // underscore of the file shows as a blank in the name, hence the two blanks after the k.
        const QString bacteria = "root;k  Bacteria - - k  Bacteria";
        // Column 1 is the second sample: 0.57 times 10000 gives 5700, while the percentage keeps
        // the value as the file spells it.
        QTest::newRow("second column")
            << firmicutes << 1 << 10000.0
            << QStringList { root, bacteria,
                   "root;k  Bacteria;p  Firmicutes 5700 0.57 p  Firmicutes" };
        QTest::newRow("first column")
            << firmicutes << 0 << 10000.0
            << QStringList { root, bacteria,
                   "root;k  Bacteria;p  Firmicutes 2500 0.25 p  Firmicutes" };
        QTest::newRow("crlf") << QByteArray("Taxon\tS1\r\nk__Bacteria;p__Firmicutes\t0.25\r\n") << 0
                              << 1000.0
                              << QStringList { root, bacteria,
                                     "root;k  Bacteria;p  Firmicutes 250 0.25 p  Firmicutes" };
        QTest::newRow("cr") << QByteArray("Taxon\tS1\rk__Bacteria;p__Firmicutes\t0.25\r") << 0
                            << 1000.0
                            << QStringList { root, bacteria,
                                   "root;k  Bacteria;p  Firmicutes 250 0.25 p  Firmicutes" };
        QTest::newRow("mixed line ends")
            << QByteArray("# Constructed from biom file\rTaxon\tS1\r\n"
                          "k__Bacteria;p__Firmicutes\t0.25\rk__Archaea\t0.5\n")
            << 0 << 1000.0
            << QStringList { root, bacteria,
                   "root;k  Bacteria;p  Firmicutes 250 0.25 p  Firmicutes",
                   "root;k  Archaea 500 0.5 k  Archaea" };
        QTest::newRow("comment lines before the header")
            << "# Constructed from biom file\n#\n" + firmicutes << 0 << 10000.0
            << QStringList { root, bacteria,
                   "root;k  Bacteria;p  Firmicutes 2500 0.25 p  Firmicutes" };
        // The path ends before the first "Other", so the value goes to the last real name: 0.1
        // times 1000 is 100 for k  Bacteria.
        QTest::newRow("other stops the path")
            << header + "k__Bacteria;Other;Other\t0.1\t0\n"
            << 0 << 1000.0 << QStringList { root, "root;k  Bacteria 100 0.1 k  Bacteria" };
        // With "Other" in front no name is left, so the root takes the value, and k__X after it is
        // not linked.
        QTest::newRow("other first counts the root")
            << header + "Other;k__X\t0.3\t0\n"
            << 0 << 1000.0 << QStringList { "root 300 0.3 root" };
        // Column 1 needs a third field and the line has two, so the whole line is dropped and k__A
        // does not even become a node.
        QTest::newRow("too few fields links nothing") << header + "k__A\t0.5\n"
                                                      << 1 << 1000.0 << QStringList { root };
        QTest::newRow("negative column links nothing") << header + "k__A\t0.5\t0.5\n"
                                                       << -1 << 1000.0 << QStringList { root };
        // Unlike a line that is too short, an unusable value still links the path, without count
        // or percentage. The 0,5 would be a number in the German locale set by initTestCase, so
        // this row also shows that the locale is not used.
        QTest::newRow("value not a number links the path")
            << header + "k__A\tabc\t1\nk__B\t0,5\t1\nk__C\tinf\t1\nk__D\tnan\t1\n"
            << 0 << 1000.0
            << QStringList { root, "root;k  A - - k  A", "root;k  B - - k  B", "root;k  C - - k  C",
                   "root;k  D - - k  D" };
        // 0.01236 times 10000 is 123.6 and gives 123, where rounding would give 124; 0.00001 gives
        // 0.1 and so 0.
        QTest::newRow("truncated toward zero")
            << header + "k__A\t0.01236\t0\nk__B\t0.00001\t0\n"
            << 0 << 10000.0
            << QStringList { root, "root;k  A 123 0.01236 k  A", "root;k  B 0 0.00001 k  B" };
        // The count is held between 0 and the largest qint64: -0.5 would give -5000 and 1e300 far
        // more than fits. Only the count is changed, the percentage keeps its value.
        QTest::newRow("clamped") << header + "k__A\t-0.5\t0\nk__B\t1e300\t0\n"
                                 << 0 << 10000.0
                                 << QStringList { root, "root;k  A 0 -0.5 k  A",
                                        "root;k  B 9223372036854775807 1e300 k  B" };
        // The second line wins with 200; adding up as for Krona would give 300.
        QTest::newRow("later line replaces")
            << header + "k__A\t0.1\t0\nk__A\t0.2\t0\n"
            << 0 << 1000.0 << QStringList { root, "root;k  A 200 0.2 k  A" };
        // "f__" has nothing after its underscores, and the blanks they turn into are trimmed,
        // leaving "f". The two nodes of that name stay apart because their parents differ.
        QTest::newRow("same name under two parents")
            << header + "k__A;f__\t0.1\t0\nk__B;f__\t0.2\t0\n"
            << 0 << 1000.0
            << QStringList { root, "root;k  A - - k  A", "root;k  A;f 100 0.1 f",
                   "root;k  B - - k  B", "root;k  B;f 200 0.2 f" };
        QTest::newRow("name repeated in a row")
            << header + "k__A;k__A\t0.1\t0\n"
            << 0 << 1000.0
            << QStringList { root, "root;k  A - - k  A", "root;k  A;k  A 100 0.1 k  A" };
        QTest::newRow("space after the semicolon")
            << header + "k__Bacteria; p__Firmicutes\t0.11\t0.15\n"
            << 0 << 10000.0
            << QStringList { root, bacteria,
                   "root;k  Bacteria;p  Firmicutes 1100 0.11 p  Firmicutes" };
        // An empty part between two semicolons is kept as a level without a name, and does not end
        // the path as "Other" does.
        QTest::newRow("empty part") << header + "k__A;;g__B\t0.1\t0\n"
                                    << 0 << 1000.0
                                    << QStringList { root, "root;k  A - - k  A", "root;k  A; - - ",
                                           "root;k  A;;g  B 100 0.1 g  B" };
        QTest::newRow("header only") << header << 0 << 1000.0 << QStringList { root };
        QTest::newRow("empty") << QByteArray() << 0 << 1000.0 << QStringList { root };
    }

    void qiime()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, column);
        QFETCH(double, scale);
        QFETCH(QStringList, expected);
        auto* source = new Qel::Ontology::SourceQiimeText;
        source->fileName = wz::test::writeInputFile(folder_.path(), "qiime.txt", content);
        source->column = column;
        source->countScale = scale;
        QCOMPARE(source->getDescription(), source->fileName);
        QCOMPARE(readTree(source, QLatin1Char(';'), { "count", "percentage", "scientific name" }),
            expected);
    }

    // A child's id is its parent's key (the root's id, else the parent's node number), the
    // separator and its own name.
    void ids_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        // Node numbers count from 0 at the root, so A is node 1 and its children are 1/B and 1/C.
        // The line of C finds A again instead of making a second one. The TAB inside Krona ids is
        // listed as a slash.
        QTest::newRow("krona") << "krona" << QByteArray("3\tA\tB\n1\tA\tC\n2\tD\n")
                               << QStringList { "root", "root/A", "1/B", "1/C", "root/D" };
        QTest::newRow("qiime") << "qiime"
                               << QByteArray("Taxon\tS1\nk__A;p__B\t0.1\nk__A;p__C\t0.2\n")
                               << QStringList { "root", "root;k  A", "1;p  B", "1;p  C" };
    }

    void ids()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(nameSource(kind, content));
        builder.load();
        QCOMPARE(wz::test::treeLines(builder, {}), expected);
    }

    // Ids hold no path, so a line of 10,000 levels (110 KB) makes a chart in proportion to
    // its length.
    void deepLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("deepestName");
        QTest::addColumn<QString>("deepestCount");

        QStringList names;
        QStringList parts;
        for (int level = 0; level < deepLevels; ++level) {
            // Padding to five digits makes each name 10 characters long, from taxon00000 to
            // taxon09999, so with its separator a level costs the same 11 bytes on any depth of
            // the Krona line.
            names << QStringLiteral("taxon%1").arg(level, 5, 10, QLatin1Char('0'));
            parts << "g__" + names.last();
        }
        QTest::newRow("krona") << "krona" << ("1\t" + names.join('\t') + '\n').toUtf8()
                               << names.last() << "1";
        // nameSource leaves the scale at its default of 1000, so the value 1 becomes a count of
        // 1000.
        QTest::newRow("qiime") << "qiime" << ("Taxon\tS1\n" + parts.join(';') + "\t1\n").toUtf8()
                               << "g  " + names.last() << "1000";
    }

    void deepLine()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, deepestName);
        QFETCH(QString, deepestCount);
        const QString chart = folder_.filePath("deep.piechart");
        BuilderSource builder(chart);
        builder.addSource(nameSource(kind, content));
        builder.load();
        builder.count(false);
        try {
            // The limit object lives to the end of the try block and so spans build(). A chart
            // that grows out of bounds then fails while it is being written, instead of filling
            // the disk first.
            const wz::test::FileSizeLimit limit(chartLimit);
            builder.build();
        } catch (const Builder::Exception&) {
            QFAIL("the chart outgrew 10 MB");
        }
        QVERIFY(QFileInfo(chart).size() < chartLimit);

        const Builder::Node* node = builder.getRoot();
        int levels = 0;
        int idBeyondName = 0;
        // Follows the tree as long as there is exactly one child. A fork or an early end would
        // stop the loop and leave `levels` short of 10,000.
        while (node->children.size() == 1) {
            node = node->children.first();
            ++levels;
            // Measures what an id holds besides its own name, taking the largest over all levels
            // below the root. For the deepest node that is its parent's number 9999 and the
            // separator, 5 characters; an id with a path in it would be far longer.
            idBeyondName = std::max(idBeyondName,
                node->id.size() - node->data.value("scientific name").toString().size());
        }
        QCOMPARE(levels, deepLevels);
        QVERIFY(node->children.isEmpty());
        QCOMPARE(node->data.value("scientific name").toString(), deepestName);
        QCOMPARE(node->data.value("count").toString(), deepestCount);
        // A node number of at most five digits and the separator.
        QVERIFY2(idBeyondName <= 6, qPrintable(QString::number(idBeyondName)));
    }

    // Nodes that another source made under the ids the tree would take stay that source's;
    // the tree passes over them to ids of its own.
    void passesOverNodesOfOtherSources()
    {
        BuilderSource builder(folder_.filePath("out.ontology"));
        // Takes the id that the Krona source would give to A, and the next line takes the first
        // alternative with 1 appended. A therefore ends up with the suffix 2.
        builder.addChild("root", "root\tA");
        builder.addChild("root", "root\tA\t1");
        builder.addSource(nameSource("krona", "2\tA\tB\n1\tA\n"));
        builder.load();
        // The root and the two nodes made above have the numbers 0 to 2, so A is node 3 and its
        // child gets the id 3/B. The earlier nodes must show neither count nor name, as the Krona
        // lines do not belong to them.
        QCOMPARE(wz::test::treeLines(builder, { "count", "scientific name" }),
            (QStringList {
                "root - root", "root/A - -", "root/A/1 - -", "root/A/2 1 A", "3/B 2 B" }));
    }

    void defaults()
    {
        Qel::Ontology::SourceQiimeText qiime;
        QCOMPARE(qiime.countScale, 1000.0);
        QVERIFY(qiime.fileName.isEmpty());
        QVERIFY(Qel::Ontology::SourceKronaText().fileName.isEmpty());
    }

    void missingFilesLeaveOnlyTheRoot()
    {
        auto* krona = new Qel::Ontology::SourceKronaText;
        krona->fileName = folder_.filePath("absent.txt");
        QCOMPARE(readTree(krona, QLatin1Char('/')), QStringList { "root - root" });
        auto* qiime = new Qel::Ontology::SourceQiimeText;
        // A directory given as the input file; the Krona source before it names a file that does
        // not exist, and the one after it has no file name.
        qiime->fileName = folder_.path();
        QCOMPARE(readTree(qiime, QLatin1Char(';')), QStringList { "root - root" });
        QCOMPARE(readTree(new Qel::Ontology::SourceKronaText, QLatin1Char('/')),
            QStringList { "root - root" });
    }

    void nonRegularFilesLeaveOnlyTheRoot_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("kind");
        // nameSourceReading compares without regard to case, so these spellings select the same
        // readers as "krona" and "qiime" elsewhere.
        for (const char* reader : { "Krona", "QIIME" }) {
            for (const char* kind : { "fifo", "folder" })
                QTest::addRow("%s, %s", reader, kind) << reader << kind;
        }
    }

    // A FIFO nobody writes to blocked the read for ever.
    void nonRegularFilesLeaveOnlyTheRoot()
    {
        QFETCH(QString, reader);
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString fileName = folder.filePath("input");
        if (!wz::test::makeNonRegularFile(fileName, kind))
            QSKIP("the temporary folder takes no such file");
        // The separator makes no difference here, since a tree of the root alone has no path to
        // join.
        QCOMPARE(readTree(nameSourceReading(reader, fileName), QLatin1Char('/')),
            QStringList { "root - root" });
    }

private:
    // The tree by the names on each node's path, joined by `separator`.
    QStringList readTree(Qel::Ontology::Source* source, QChar separator,
        const QStringList& keys = { "count", "scientific name" })
    {
        // A new builder for each call, so no nodes carry over when one test reads several sources.
        // The tree is examined after load() alone, without build().
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        return wz::test::namePathLines(builder, keys, separator);
    }

    // A Krona text, or a QIIME table read in its first column.
    static Qel::Ontology::Source* nameSourceReading(const QString& kind, const QString& fileName)
    {
        // Any kind other than krona, in upper or lower case, gives the QIIME reader.
        if (kind.compare(QLatin1String("krona"), Qt::CaseInsensitive) == 0) {
            auto* krona = new Qel::Ontology::SourceKronaText;
            krona->fileName = fileName;
            return krona;
        }
        auto* qiime = new Qel::Ontology::SourceQiimeText;
        qiime->fileName = fileName;
        qiime->column = 0;
        return qiime;
    }

    // The file is named after the kind, so Krona and QIIME inputs do not share one file in
    // folder_.
    Qel::Ontology::Source* nameSource(const QString& kind, const QByteArray& content)
    {
        return nameSourceReading(
            kind, wz::test::writeInputFile(folder_.path(), kind + ".txt", content));
    }

    // The root's line in the QIIME rows when no value reached it: path, then "-" for both count
    // and percentage, then the name.
    const QString root = QStringLiteral("root - - root");
    QTemporaryDir folder_;
};

WZ_TEST_CORE_MAIN(SourceNameTreesTest)
#include "tst_SourceNameTrees.moc"
