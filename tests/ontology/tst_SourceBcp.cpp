/*
 * Checks how SourceBcp turns table dumps, with TAB-bar-TAB between fields and TAB-bar before the
 * line end, into an ontology tree. Most tests write dump bytes into a temporary folder, wrap them
 * in a source from dumpSource, add it to a BuilderSource and run load(), then compare the tree as
 * a list of text lines. A node table supplies the id and parent links, a name table read after it
 * supplies the names through a line filter. Other tests cover the size and position signals,
 * inputs that cannot be read as a file, and the defaults of a fresh source.
 */
#include "ontology/BuilderSource.h"
#include "ontology/SourceBcp.h"

#include "tests/ontology/SourceTesting.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Qel::Ontology::BuilderSource;
using Qel::Ontology::SourceBcp;

namespace {

// Skips exactly three fields, none holding a TAB, and then wants the text at the start of the
// fourth. The pattern has no end anchor, so a fourth field that merely begins with this text
// passes too.
const QString namesFilter = QStringLiteral("^([^\t]*\t\\|\t){3}scientific name");

// Column 0 is the id in both tables; `meaning` says what column 1 holds, the parent id for nodes
// or the name for names. The tests pass the new object on to addSource and do not delete it
// themselves.
SourceBcp* dumpSource(const QString& fileName, const QString& meaning)
{
    auto* source = new SourceBcp;
    source->fileName = fileName;
    source->fieldSeparator = QStringLiteral("\t|\t");
    source->recordSeparator = QStringLiteral("\t|\n");
    // What is left of the record end when the file stops without a line feed; the row "no final
    // line feed" depends on it.
    source->lastTerminator = QStringLiteral("\t|");
    source->idColumn = 0;
    source->namedColumns.insert(1, meaning);
    return source;
}

} // namespace

// Qt Test calls each private slot as a test, and a slot whose name ends in _data fills the rows
// for the slot it is named after. The tests share only the temporary folder; each one makes its
// own builder and sources.
class SourceBcpTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and skips them all if it fails, so none of them
    // writes to a folder that was not created.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void dumps_data()
    {
        QTest::addColumn<QByteArray>("nodes");
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");

        // Node 1 is its own parent, which is what makes it the root. 10239 has no line in the
        // names below, so its expected name is the placeholder "-".
        const QByteArray nodes = "1\t|\t1\t|\tno rank\t|\t\t|\n"
                                 "2\t|\t1\t|\tsuperkingdom\t|\t\t|\n"
                                 "562\t|\t2\t|\tspecies\t|\tEC\t|\n"
                                 "10239\t|\t1\t|\tacellular root\t|\t\t|\n";
        // The lines around the scientific names are traps: "all" comes before "root" for id 1 and
        // "E. coli" comes after "Escherichia coli" for id 562, so taking the first or the last
        // line without filtering would give a wrong name.
        const QByteArray names
            = "1\t|\tall\t|\t\t|\tsynonym\t|\n"
              "1\t|\troot\t|\t\t|\tscientific name\t|\n"
              "2\t|\tBacteria\t|\tBacteria <prokaryotes>\t|\tscientific name\t|\n"
              "562\t|\t\\\"Bacillus coli\\\" Migula 1895\t|\t\t|\tauthority\t|\n"
              "562\t|\tEscherichia coli\t|\t\t|\tscientific name\t|\n"
              "562\t|\tE. coli\t|\t\t|\tcommon name\t|\n";
        // Lines come parent first, then each child with its whole subtree: 562 stands before 10239
        // because it hangs under 2. The order therefore also checks the links.
        const QStringList tree { "1 root", "2 Bacteria", "562 Escherichia coli", "10239 -" };
        QTest::newRow("lf") << nodes << names << namesFilter << tree;
        // replace() changes the array it is called on, so each row works on a copy of the constant
        // bytes.
        QTest::newRow("crlf") << QByteArray(nodes).replace("\n", "\r\n")
                              << QByteArray(names).replace("\n", "\r\n") << namesFilter << tree;
        QTest::newRow("cr") << QByteArray(nodes).replace("\n", "\r")
                            << QByteArray(names).replace("\n", "\r") << namesFilter << tree;
        // In the nodes the record of 1 now ends in CR, that of 2 in CR LF and the rest in LF, so
        // the line end has to be recognised record by record and not once for the file.
        QTest::newRow("mixed line ends")
            << QByteArray(nodes).replace("\t|\n2", "\t|\r2").replace("\t|\n5", "\t|\r\n5")
            << QByteArray(names).replace("\t|\n2", "\t|\r2") << namesFilter << tree;
        // Only TAB and bar before it end a record; elsewhere a CR is text of its field.
        QTest::newRow("cr in a name is kept")
            << QByteArray("1\t|\t1\t|\n")
            << QByteArray("1\t|\tro\rot\r\n\t|\t\t|\tscientific name\t|\r") << namesFilter
            << QStringList { "1 ro\rot\r\n" };
        QTest::newRow("no final line feed")
            << nodes.chopped(1) << names.chopped(1) << namesFilter << tree;
        // Without the filter every name class sets the name, the last one winning.
        QTest::newRow("default filter")
            << nodes << names << QString(".*")
            << QStringList { "1 root", "2 Bacteria", "562 E. coli", "10239 -" };
        // "scientific names" passes the filter because nothing in the pattern demands that the
        // field ends after "name".
        QTest::newRow("name class only begins so")
            << QByteArray("1\t|\t1\t|\n") << QByteArray("1\t|\tx\t|\t\t|\tscientific names\t|\n")
            << namesFilter << QStringList { "1 x" };
        // Here the text is the second field, with only one field before it instead of three, so
        // the line is dropped and node 1 stays without a name.
        QTest::newRow("name in the wrong field")
            << QByteArray("1\t|\t1\t|\n") << QByteArray("1\t|\tscientific name\t|\n") << namesFilter
            << QStringList { "1 -" };
        // The first root stays; the damaged row and the subtree below it are left out.
        QTest::newRow("later node its own parent")
            << QByteArray("1\t|\t1\t|\n2\t|\t1\t|\n99\t|\t99\t|\n100\t|\t99\t|\n3\t|\t2\t|\n")
            << names << namesFilter << QStringList { "1 root", "2 Bacteria", "3 -" };
        // A taxon keeps its first parent.
        QTest::newRow("taxon under two parents")
            << QByteArray("1\t|\t1\t|\n2\t|\t1\t|\n3\t|\t1\t|\n4\t|\t2\t|\n4\t|\t3\t|\n") << names
            << namesFilter << QStringList { "1 root", "2 Bacteria", "4 -", "3 -" };
        // Node 2 names 1 as its parent, but no record makes a node its own parent, so there is no
        // root to list from and the result is empty.
        QTest::newRow("no node its own parent")
            << QByteArray("2\t|\t1\t|\n") << QByteArray() << namesFilter << QStringList();
    }

    // Nodes are added before names, as two sources of one builder, and a single load() reads both.
    // Nothing calls build(), so the test looks at the tree in memory only.
    void dumps()
    {
        QFETCH(QByteArray, nodes);
        QFETCH(QByteArray, names);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(
            dumpSource(wz::test::writeInputFile(folder_.path(), "nodes.dmp", nodes), "parent-id"));
        auto* nameSource = dumpSource(
            wz::test::writeInputFile(folder_.path(), "names.dmp", names), "scientific name");
        nameSource->filter = QRegularExpression(filter);
        builder.addSource(nameSource);
        builder.load();
        QCOMPARE(wz::test::treeLines(builder, { "scientific name" }), expected);
    }

    // The dumps' filters are tested without the expression engine; an option that changes
    // nothing for them sends them through it, which must pick the same lines.
    void filterPicksAsTheEngine_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("names") << namesFilter;
        QTest::newRow("two fields") << QStringLiteral("^([^\t]*\t\\|\t){2}scientific");
        QTest::newRow("every line") << QStringLiteral(".*");
    }

    void filterPicksAsTheEngine()
    {
        QFETCH(QString, filter);
        const QByteArray names = "1\t|\troot\t|\t\t|\tscientific name\t|\n"
                                 "2\t|\tB\tb\t|\t\t|\tscientific name\t|\n"
                                 "3\t|\tC\t|\tscientific name\t|\n"
                                 "4\t|\tD\t|\t\t|\t\t|\tscientific name\t|\n"
                                 "5\t|\tE\t|x\t|\tscientific name\t|\n"
                                 "6\t|\tF\t|\t\t|\tscientific\t|\n"
                                 "\t|\t\t|\t\t|\tscientific name\t|\n";
        const QByteArray nodes = "1\t|\t1\t|\n2\t|\t1\t|\n3\t|\t1\t|\n4\t|\t1\t|\n"
                                 "5\t|\t1\t|\n6\t|\t1\t|\n";
        QStringList trees;
        // The first pass leaves the filter without options, the second sets the option that only
        // makes groups non-capturing. Everything else in the two passes is the same, so a
        // difference in the trees can only come from how lines are picked.
        for (const auto options :
            { QRegularExpression::NoPatternOption, QRegularExpression::DontCaptureOption }) {
            BuilderSource builder(folder_.filePath("out.ontology"));
            builder.addSource(dumpSource(
                wz::test::writeInputFile(folder_.path(), "nodes.dmp", nodes), "parent-id"));
            auto* nameSource = dumpSource(
                wz::test::writeInputFile(folder_.path(), "names.dmp", names), "scientific name");
            nameSource->filter = QRegularExpression(filter, options);
            builder.addSource(nameSource);
            builder.load();
            // Joined to one string per pass, so that entry 0 is the whole tree of the first pass
            // and entry 1 that of the second.
            trees << wz::test::treeLines(builder, { "scientific name" }).join(QLatin1Char(','));
        }
        QCOMPARE(trees.at(0), trees.at(1));
    }

    // The text stream reads the file in blocks of 16384 bytes: each byte of the first
    // record's end (TAB, bar, CR, LF) comes first in the second block in turn. Only the TAB
    // and bar before it make the CR a line end, and the LF after it is part of the same one.
    void lineEndAcrossReadBlocks_data()
    {
        QTest::addColumn<QByteArray>("nodes");
        const QByteArray start = "1\t|\t1\t|\t";
        // Counting from 0, the second block starts at byte 16384. With the CR at 16383 the LF
        // opens that block, at 16384 the CR does, at 16385 the bar and at 16386 the TAB.
        for (int crAt = 16383; crAt <= 16386; ++crAt) {
            for (const char* end : { "\t|\r\n", "\t|\r" }) {
                // The 2 stands for the TAB and bar ahead of the CR. For 16383 the start takes 8
                // bytes and the padding 16373, so the TAB lands on 16381, the bar on 16382 and the
                // CR on 16383.
                const int padding = crAt - start.size() - 2;
                const QByteArray nodes = start + QByteArray(padding, 'x') + end + "2\t|\t1" + end;
                // The shorter end has three characters, so index 3 reads its closing null and
                // selects the name "CR".
                QTest::addRow("%s at %d", end[3] ? "CR LF" : "CR", crAt) << nodes;
            }
        }
    }

    void lineEndAcrossReadBlocks()
    {
        QFETCH(QByteArray, nodes);
        BuilderSource builder(folder_.filePath("out.ontology"));
        builder.addSource(
            dumpSource(wz::test::writeInputFile(folder_.path(), "nodes.dmp", nodes), "parent-id"));
        builder.load();
        QCOMPARE(wz::test::treeLines(builder, {}), (QStringList { "1", "2" }));
    }

    void reportsBytesOfTheFile()
    {
        // Two records of 8 bytes each, so both signals must report 16.
        const QByteArray nodes = "1\t|\t1\t|\n2\t|\t1\t|\n";
        auto* source
            = dumpSource(wz::test::writeInputFile(folder_.path(), "nodes.dmp", nodes), "parent-id");
        QCOMPARE(source->getDescription(), source->fileName);
        BuilderSource builder(folder_.filePath("out.ontology"));
        // The spies have to exist before load(), as a signal sent earlier would not be recorded.
        QSignalSpy total(&builder, &BuilderSource::signalSourceTotalSize);
        QSignalSpy pos(&builder, &BuilderSource::signalSourceCurrentPos);
        builder.addSource(source);
        builder.load();
        QCOMPARE(total.size(), 1);
        QCOMPARE(total.at(0).at(0).toLongLong(), qint64(nodes.size()));
        QCOMPARE(pos.size(), 1);
        QCOMPARE(pos.at(0).at(0).toLongLong(), qint64(nodes.size()));
    }

    void missingFileReadsAsEmpty()
    {
        BuilderSource builder(folder_.filePath("out.ontology"));
        QSignalSpy total(&builder, &BuilderSource::signalSourceTotalSize);
        builder.addSource(dumpSource(folder_.filePath("absent.dmp"), "parent-id"));
        builder.load();
        QCOMPARE(builder.getNodeNumber(), 0);
        QCOMPARE(total.size(), 1);
        QCOMPARE(total.at(0).at(0).toLongLong(), qint64(0));
        // With no node there is no root either, and build() reports that by an exception rather
        // than writing an empty chart.
        QVERIFY_EXCEPTION_THROWN(builder.build(), Qel::Ontology::Builder::NoRootException);
    }

    void nonRegularFileReadsAsEmpty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    // A FIFO nobody writes to blocked the read for ever.
    void nonRegularFileReadsAsEmpty()
    {
        QFETCH(QString, kind);
        // A folder of its own keeps the FIFO or directory called nodes.dmp away from folder_,
        // where other tests write an ordinary file of that name.
        QTemporaryDir folder;
        const QString fileName = folder.filePath("nodes.dmp");
        if (!wz::test::makeNonRegularFile(fileName, kind))
            QSKIP("the temporary folder takes no such file");
        BuilderSource builder(folder_.filePath("out.ontology"));
        QSignalSpy total(&builder, &BuilderSource::signalSourceTotalSize);
        builder.addSource(dumpSource(fileName, "parent-id"));
        builder.load();
        QCOMPARE(builder.getNodeNumber(), 0);
        QCOMPARE(total.size(), 1);
        QCOMPARE(total.at(0).at(0).toLongLong(), qint64(0));
    }

    void defaults()
    {
        SourceBcp source;
        QVERIFY(source.fileName.isEmpty() && source.fieldSeparator.isEmpty());
        QVERIFY(source.recordSeparator.isEmpty() && source.lastTerminator.isEmpty());
        QVERIFY(source.namedColumns.isEmpty());
        // The default pattern matches any line, so a source without a filter of its own takes all
        // records.
        QCOMPARE(source.filter.pattern(), QStringLiteral(".*"));
    }

private:
    // Holds the input files of the tests; Qt removes the folder with its content when the test
    // object is destroyed.
    QTemporaryDir folder_;
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output must be included after it
// or its meta-object code would not be linked.
WZ_TEST_CORE_MAIN(SourceBcpTest)
#include "tst_SourceBcp.moc"
