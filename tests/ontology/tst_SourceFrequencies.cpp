/*
 * Checks the two sources that only count ids, a plain list of ids or id-count pairs and an MG-taxa
 * table, together with the counting table behind the first. A test writes its input into a
 * temporary folder, loads it through a BuilderSource and reads the counts back by id with
 * countsOf. As that lookup sees only the ids asked for, the tests also compare the number of
 * nodes, which exposes any id that should not be there. Further tests cover line ends at the edge
 * of a read block and inputs that are no regular file.
 */
#include "ontology/BuilderSource.h"
#include "ontology/DataKey.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceMgtaxaText.h"

#include "tests/ontology/SourceTesting.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using Qel::Ontology::BuilderSource;
using Counts = QMap<QString, QString>;

namespace {

// An id without a node gives "?", while a node that carries no count gives an empty string, so a
// failed comparison shows which of the two happened.
Counts countsOf(const BuilderSource& builder, const QStringList& ids)
{
    Counts counts;
    for (const QString& id : ids) {
        auto* node = builder.findNode(id);
        counts.insert(id, node ? node->data.value(Qel::Ontology::DataKey::COUNT).toString() : "?");
    }
    return counts;
}

// `reader` is one of the labels from nonRegularFilesReadAsEmpty_data. Only "MG-taxa" and "id
// pairs" are tested for; any other text gives the plain id list, so a misspelt label would quietly
// test that one.
Qel::Ontology::Source* idSource(const QString& reader, const QString& fileName)
{
    if (reader == QLatin1String("MG-taxa")) {
        auto* table = new Qel::Ontology::SourceMgtaxaText;
        table->fileName = fileName;
        return table;
    }
    auto* ids = new Qel::Ontology::SourceFrequencies;
    ids->fileName = fileName;
    ids->columns = reader == QLatin1String("id pairs") ? 2 : 1;
    return ids;
}

} // namespace

// The two id-based sources: counts per id, no links.
class SourceFrequenciesTest : public QObject {
    Q_OBJECT

private slots:
    void taxonIdList_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("columns");
        QTest::addColumn<Counts>("expected");

        // Shared by the rows that differ only in white space and line ends: 9606 occurs twice and
        // 562 once, whatever separates them.
        const Counts twice9606 { { "9606", "2" }, { "562", "1" } };
        QTest::newRow("one per line") << QByteArray("9606\n9606\n562\n") << 1 << twice9606;
        QTest::newRow("one line") << QByteArray("9606 9606 562") << 1 << twice9606;
        QTest::newRow("crlf") << QByteArray("9606\r\n9606\r\n562\r\n") << 1 << twice9606;
        QTest::newRow("cr") << QByteArray("9606\r9606\r562\r") << 1 << twice9606;
        QTest::newRow("mixed line ends") << QByteArray("9606\r\n9606\r562\n") << 1 << twice9606;
        // Runs of blanks, TABs and empty lines separate ids but are not ids themselves; otherwise
        // the node count in taxonIdList would be off.
        QTest::newRow("blank lines and trailing space")
            << QByteArray("\n\n9606  \n\t\n562\n9606\n\n") << 1 << twice9606;
        QTest::newRow("empty") << QByteArray() << 1 << Counts();
        QTest::newRow("only white space") << QByteArray(" \n\r\n\t") << 1 << Counts();
        // Counts of a repeated id add up: 3 + 4 = 7.
        QTest::newRow("pairs") << QByteArray("9606\t3\n9606\t4\n") << 2
                               << Counts { { "9606", "7" } };
        QTest::newRow("pairs crlf") << QByteArray("9606\t3\r\n562\t4\r\n") << 2
                                    << Counts { { "9606", "3" }, { "562", "4" } };
        QTest::newRow("pairs cr") << QByteArray("9606\t3\r562\t4\r") << 2
                                  << Counts { { "9606", "3" }, { "562", "4" } };
        // An unreadable count becomes 0 but still uses up its place in the pair. If it were
        // skipped, 562 would be taken as the count of 9606 and the pairs after it would shift.
        QTest::newRow("count not a number keeps the pairs")
            << QByteArray("9606 abc\n562 5\n") << 2 << Counts { { "9606", "0" }, { "562", "5" } };
        QTest::newRow("fraction reads as 0")
            << QByteArray("9606\t0.5\n562\t5\n") << 2 << Counts { { "9606", "0" }, { "562", "5" } };
        // The -4 adds nothing instead of being subtracted, so the result is 0 + 2 = 2 and not -2.
        QTest::newRow("negative count counts 0")
            << QByteArray("9606 -4\n9606 2\n") << 2 << Counts { { "9606", "2" } };
        QTest::newRow("id without count")
            << QByteArray("9606 3\n562\n") << 2 << Counts { { "9606", "3" }, { "562", "0" } };
        QTest::newRow("more than two columns read pairs")
            << QByteArray("9606 3\n") << 5 << Counts { { "9606", "3" } };
        // With 0 columns each word is an id, so the 3 is counted as an id of its own.
        QTest::newRow("no columns reads ids")
            << QByteArray("9606 3\n") << 0 << Counts { { "9606", "1" }, { "3", "1" } };
        // The first count is already the largest qint64; adding 5 must stay there and not wrap
        // round to a negative number.
        QTest::newRow("sum saturates") << QByteArray("1 9223372036854775807\n1 5\n") << 2
                                       << Counts { { "1", "9223372036854775807" } };
    }

    void taxonIdList()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, columns);
        QFETCH(Counts, expected);
        auto* source = new Qel::Ontology::SourceFrequencies;
        source->fileName = wz::test::writeInputFile(folder_.path(), "ids.txt", content);
        source->columns = columns;
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        QCOMPARE(countsOf(builder, expected.keys()), expected);
        // countsOf asks only for the expected ids, so an extra node would go unnoticed without
        // this.
        QCOMPARE(builder.getNodeNumber(), expected.size());
        // These sources add nodes but no parent links, so nothing becomes the root.
        QVERIFY(builder.getRoot() == nullptr);
    }

    // The source lives on the stack and is read directly, without addSource, which lets the test
    // read it twice. Its frequency table is not cleared between reads: 9606 goes from 2 to 4 and
    // 562 from 1 to 2, a total of 6.
    void secondReadAddsAgain()
    {
        Qel::Ontology::SourceFrequencies source;
        source.fileName = wz::test::writeInputFile(folder_.path(), "ids.txt", "9606\n562\n9606\n");
        BuilderSource builder(folder_.filePath("out.ontology"));
        source.read(builder);
        source.read(builder);
        QCOMPARE(
            countsOf(builder, { "9606", "562" }), (Counts { { "9606", "4" }, { "562", "2" } }));
        QCOMPARE(source.frequencies.getTotal(), qint64(6));
    }

    void frequencyTable()
    {
        wz::Frequencies frequencies;
        QCOMPARE(frequencies.get("absent"), qint64(0));
        // Without a second argument add() counts one, so "a" reaches 1 + 4 = 5 below.
        frequencies.add("a");
        frequencies.add("a", 4);
        // A negative amount counts as 0 and leaves the total at 5, yet it registers the key: "b"
        // is in the list at the end. The lookup of "absent" above does not.
        frequencies.add("b", -3);
        QCOMPARE(frequencies.get("a"), qint64(5));
        QCOMPARE(frequencies.get("b"), qint64(0));
        QCOMPARE(frequencies.getTotal(), qint64(5));
        // The total is already 5, so this addition would overflow it; it has to stop at the
        // maximum.
        frequencies.add("c", std::numeric_limits<qint64>::max());
        QCOMPARE(frequencies.getTotal(), std::numeric_limits<qint64>::max());
        QStringList keys = frequencies.keys();
        // Sorted first, so that the test does not depend on the order in which the table returns
        // its keys.
        keys.sort();
        QCOMPARE(keys, (QStringList { "a", "b", "c" }));
    }

    void mgTaxaTable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Counts>("expected");

        // The id is the third field and each record counts one: 1236 occurs in r1 and r2, 2 in r3.
        // The score between them has no effect.
        const Counts counts { { "1236", "2" }, { "2", "1" } };
        QTest::newRow("lf") << QByteArray(
            "read\tscore\ttaxon\nr1\t9\t1236\nr2\t8\t1236\nr3\t7\t2\n")
                            << counts;
        QTest::newRow("crlf") << QByteArray(
            "read\tscore\ttaxon\r\nr1\t9\t1236\r\nr2\t8\t1236\r\nr3\t7\t2\r\n")
                              << counts;
        QTest::newRow("cr") << QByteArray(
            "read\tscore\ttaxon\rr1\t9\t1236\rr2\t8\t1236\rr3\t7\t2\r")
                            << counts;
        QTest::newRow("mixed line ends")
            << QByteArray("read\tscore\ttaxon\r\nr1\t9\t1236\rr2\t8\t1236\nr3\t7\t2\r") << counts;
        QTest::newRow("no final line feed")
            << QByteArray("read\tscore\ttaxon\nr1\t9\t1236\nr2\t8\t1236\nr3\t7\t2") << counts;
        QTest::newRow("more fields")
            << QByteArray("h\nr1\t9\t1236\textra\nr2\t8\t1236\nr3\t7\t2\n") << counts;
        // A record with fewer than three fields is not skipped; it counts under the empty id,
        // which becomes a node like any other.
        QTest::newRow("short record counts the empty id")
            << QByteArray("h\th\th\nshort\nr1\t9\t562\n") << Counts { { "", "1" }, { "562", "1" } };
        // The 1236 stands in the id column of the first line and must not be counted, which shows
        // that this line is skipped whatever it holds.
        QTest::newRow("header only") << QByteArray("read\tscore\t1236\n") << Counts();
        QTest::newRow("empty") << QByteArray() << Counts();
    }

    void mgTaxaTable()
    {
        QFETCH(QByteArray, content);
        QFETCH(Counts, expected);
        auto* source = new Qel::Ontology::SourceMgtaxaText;
        source->fileName = wz::test::writeInputFile(folder_.path(), "mg.tsv", content);
        QCOMPARE(source->getDescription(), source->fileName);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        QCOMPARE(countsOf(builder, expected.keys()), expected);
        QCOMPARE(builder.getNodeNumber(), expected.size());
    }

    // The text stream reads the file in blocks of 16384 bytes: the line end of the first
    // record falls on each side of that border in turn. A CR LF split there must stay one
    // line end, or the empty line between would count an empty id.
    void mgTaxaLineEndAcrossReadBlocks_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray header = "read\tscore\ttaxon\r\n";
        // The CR LF is split between the blocks only with the CR at 16383, the last byte of the
        // first block. The other positions put the whole line end on one side or the other.
        for (int crAt = 16381; crAt <= 16386; ++crAt) {
            for (const char* end : { "\r\n", "\r" }) {
                // Of the first record all but the padding takes 8 bytes. For 16381 the header has
                // 18, so the padding is 16355: the id fills bytes 16377 to 16380 and the CR
                // follows at 16381.
                const int padding = crAt - header.size() - int(qstrlen("r1\t\t1236"));
                const QByteArray content = header + "r1\t" + QByteArray(padding, 'x') + "\t1236"
                    + end + "r2\t1\t2" + end;
                QTest::addRow("%s at %d", end[1] ? "CR LF" : "CR", crAt) << content;
            }
        }
    }

    void mgTaxaLineEndAcrossReadBlocks()
    {
        QFETCH(QByteArray, content);
        auto* source = new Qel::Ontology::SourceMgtaxaText;
        source->fileName = wz::test::writeInputFile(folder_.path(), "mg.tsv", content);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(source);
        builder.load();
        const Counts expected { { "1236", "1" }, { "2", "1" } };
        QCOMPARE(countsOf(builder, expected.keys()), expected);
        // An empty line read out of a split CR LF would add a third node, with the empty id, and
        // be caught here.
        QCOMPARE(builder.getNodeNumber(), expected.size());
    }

    void missingFilesReadAsEmpty()
    {
        auto* ids = new Qel::Ontology::SourceFrequencies;
        ids->fileName = folder_.filePath("absent.txt");
        auto* table = new Qel::Ontology::SourceMgtaxaText;
        // A directory in place of a file; the source above it names a file that does not exist,
        // and the last one added has no file name at all.
        table->fileName = folder_.path();
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(ids);
        builder.addSource(table);
        builder.addSource(new Qel::Ontology::SourceFrequencies);
        builder.load();
        QCOMPARE(builder.getNodeNumber(), 0);
    }

    void nonRegularFilesReadAsEmpty_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("kind");
        // The labels must be the ones idSource compares with.
        for (const char* reader : { "ids", "id pairs", "MG-taxa" }) {
            for (const char* kind : { "fifo", "folder" })
                QTest::addRow("%s, %s", reader, kind) << reader << kind;
        }
    }

    // A FIFO nobody writes to blocked the read for ever.
    void nonRegularFilesReadAsEmpty()
    {
        QFETCH(QString, reader);
        QFETCH(QString, kind);
        // New for each row, so the name "input" is free when the FIFO or directory is made.
        QTemporaryDir folder;
        const QString fileName = folder.filePath("input");
        if (!wz::test::makeNonRegularFile(fileName, kind))
            QSKIP("the temporary folder takes no such file");
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(idSource(reader, fileName));
        builder.load();
        QCOMPARE(builder.getNodeNumber(), 0);
    }

private:
    QTemporaryDir folder_;
};

WZ_TEST_CORE_MAIN(SourceFrequenciesTest)
#include "tst_SourceFrequencies.moc"
