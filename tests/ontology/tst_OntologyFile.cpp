#include "ontology/Builder.h"
#include "ontology/Ontology.h"
#include "ontology/Reader.h"

#include "tests/ontology/FileRows.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Qel::Ontology::Builder;
using Qel::Ontology::Ontology;
using Qel::Ontology::Reader;
using wz::test::FileRows;
using DataMap = QMap<QString, QVariant>;

namespace {

// Records every call as "open <id> (<row>,<children row>)" or "close <id>".
class RecordingReader : public Reader {
public:
    using Reader::Reader;

    // The position pairs the node's row with the row where its children start. A leaf has the
    // second number too: it is where the next subtree would start, as in "open E (4,6)" after D's
    // subtree has ended with row 5.
    void openNode(const QString& id, const DataMap& data, const Position& position) override
    {
        if (recordCalls)
            calls << QStringLiteral("open %1 (%2,%3)")
                         .arg(id)
                         .arg(position.nodeRow)
                         .arg(position.childrenRow);
        // Kept by id for the comparison in closeNode() and for the tests, so ids must be unique
        // among the nodes of one read.
        openData.insert(id, data);
        // Taken while the reader is at work, because its connection is gone again by the time
        // cleanup() looks. A later call replaces the list.
        connectionNames = QSqlDatabase::connectionNames();
        ++opened;
        // depth counts the nodes opened and not yet closed, so a balanced read ends at 0. The path
        // R, A, D, F of the example tree takes maxDepth to 4.
        maxDepth = qMax(maxDepth, ++depth);
    }

    void closeNode(const QString& id, const DataMap& data) override
    {
        if (recordCalls)
            calls << QStringLiteral("close ") + id;
        // A node must be closed with the same data it was opened with, however many descendants
        // came between. On a mismatch the macro returns here, so depth is not lowered.
        QCOMPARE(data, openData.value(id));
        --depth;
    }

    // Turned off for very large trees, where the record would hold two strings per node. The
    // counters below work either way.
    bool recordCalls = true;
    QStringList calls;
    QMap<QString, DataMap> openData;
    QStringList connectionNames;
    int opened = 0;
    int depth = 0;
    int maxDepth = 0;
};

QStringList readCalls(const QString& fileName, const Reader::Position& position)
{
    const Ontology ontology(fileName);
    RecordingReader reader(ontology, position);
    reader.read();
    return reader.calls;
}

// Compares whole files byte by byte in effect, which also shows changes that a query would miss. A
// file that cannot be opened gives an empty array, unlike an empty file, which still has a 20-byte
// hash.
QByteArray fileHash(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// Listed in row order, which is not level by level with respect to whole subtrees: A's descendants
// D, E and F all come before G, the child of B. addExample() uses the index as the node's count,
// so a row number is also that node's own count.
const QStringList EXAMPLE_IDS { "R", "A", "B", "D", "E", "F", "G" };

// Root R has children A and B; A has D and E; D has F; B has G. Names that need escaping.
void addExample(Builder& builder)
{
    builder.addRoot(QStringLiteral("R"));
    // Siblings are written in the order they are linked here, so swapping A and B would change the
    // rows and positions that the tests expect.
    const QList<QPair<const char*, const char*>> links { { "R", "A" }, { "R", "B" }, { "A", "D" },
        { "A", "E" }, { "D", "F" }, { "B", "G" } };
    for (const auto& link : links)
        builder.addChild(QLatin1String(link.first), QLatin1String(link.second));
    const QStringList names { QStringLiteral("root \"quoted\""), QStringLiteral("back\\slash"),
        QStringLiteral("two\nlines"), QStringLiteral("Ångström café"), QStringLiteral("大肠杆菌"),
        QStringLiteral("tab\there \U0001F9A0"), QStringLiteral("plain") };
    // Ids and names are matched by index, so both lists need the same length. R gets count 0 and G
    // gets 6, which makes 21 in total.
    for (int i = 0; i < EXAMPLE_IDS.size(); ++i) {
        builder.addData(EXAMPLE_IDS.at(i), QStringLiteral("scientific name"), names.at(i));
        builder.addData(EXAMPLE_IDS.at(i), QStringLiteral("count"), QString::number(i));
    }
}

// Whether the first row's id is stored as the SQL module stores `id` when it binds it.
bool storedAsBound(const QString& fileName, const QString& id)
{
    const QString name = QStringLiteral("test-bound-id");
    bool same = false;
    {
        // The inner block destroys the query and the database handle before removeDatabase(),
        // which warns and leaves queries unusable if the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(fileName);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(database);
        // IS treats two NULLs as equal where = would give NULL, so a null id can match. The typeof
        // comparison also demands the same storage class. A failed open skips the prepare.
        same = database.open()
            && query.prepare(QStringLiteral(
                "SELECT id IS ? AND typeof(id) = typeof(?) FROM nodes ORDER BY rowid LIMIT 1"));
        // Bound twice because the statement has two positional placeholders, one for the value and
        // one for its type.
        query.addBindValue(id);
        query.addBindValue(id);
        // An earlier failure, a failed query or an empty table all end as false, not as an error
        // of their own.
        same = same && query.exec() && query.next() && query.value(0).toBool();
    }
    QSqlDatabase::removeDatabase(name);
    return same;
}

QString makeFile(const QString& fileName, const QStringList& statements)
{
    // The given statements run after both tables exist, so they can fill, drop or replace them.
    // Column types decide what is stored: 42 put into id becomes the text '42', while 0.4, 'x' or
    // X'01' put into count keep their own type.
    QStringList all { QStringLiteral("CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)"),
        QStringLiteral("CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)") };
    all << statements;
    // Stops the whole program, since a half-made file could make a test for refusal pass for the
    // wrong reason.
    if (!FileRows::execute(fileName, all))
        qFatal("cannot make the test file");
    return fileName;
}

} // namespace

class TestOntologyFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleRows_data();
    void exampleRows();
    void readerCalls_data();
    void readerCalls();
    void rootOnlyFile();
    void commitFollowsEveryCommitSizePlusOneRows();
    void writerMakesMissingFolders();
    void writerReplacesOldFile();
    void writerCannotPrepareFile_data();
    void writerCannotPrepareFile();
    void failedCommitThrows_data();
    void failedCommitThrows();
    void failedWriteKeepsOldFile();
    void failedRenameThrows();
    void stopCheckBeforeRename_data();
    void stopCheckBeforeRename();
    void connectionsNamedAfterBases();

    void cycleDroppedAndReadBack_data();
    void cycleDroppedAndReadBack();
    void deepChain_data();
    void deepChain();

    void handleRefusesFile_data();
    void handleRefusesFile();
    void handleNeverCreatesFile();
    void handleChecksEveryPage_data();
    void handleChecksEveryPage();
    void handleRefusesNonRegularFile_data();
    void handleRefusesNonRegularFile();
    void readerRefusesRowsOfNoTree_data();
    void readerRefusesRowsOfNoTree();
    void readerNeverCreatesFile();
    void readerParsesDataLikeQtJson_data();
    void readerParsesDataLikeQtJson();
    void readerReadsColumnsLikeSqlModule_data();
    void readerReadsColumnsLikeSqlModule();
    void writerStoresIdsLikeSqlModule_data();
    void writerStoresIdsLikeSqlModule();

private:
    QString path(const QString& name = QStringLiteral("out.ontology")) const
    {
        return dir_->filePath(name);
    }
    // Files that _data functions make, which run before init().
    QString fixture(const QString& name) const { return fixtures_.filePath(name); }
    // The file a build writes until it is renamed over path(): the one file beside it.
    QString stagedFile() const;
    // Subfolders are listed as well as files, so an empty list means that nothing at all was left
    // behind. Hidden entries are not listed, so stagedFile() depends on the staged file having a
    // visible name.
    QStringList folderEntries() const
    {
        return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Returns the file name it was given, so a call can stand directly where a test needs the name
    // of a finished file.
    QString writeExample(const QString& fileName, bool counted);

    // Replaced by init() for each test function and each of its data rows, so no test sees the
    // files of another.
    std::unique_ptr<QTemporaryDir> dir_;
    // Lives as long as the test object, and the _data functions share it. Their file names must
    // therefore differ from one another.
    QTemporaryDir fixtures_;
};

void TestOntologyFile::init()
{
    // A failure here makes Qt Test skip the test function, so the tests can use dir_ without
    // checking it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestOntologyFile::cleanup()
{
    // No connection outlives its object, failures included.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    dir_.reset();
}

QString TestOntologyFile::stagedFile() const
{
    // Works with or without an old file at path(), since removing an absent name changes nothing.
    // If no other entry or more than one is left, the result is an empty string and not a guess.
    QStringList names = folderEntries();
    names.removeAll(QFileInfo(path()).fileName());
    return names.size() == 1 ? dir_->filePath(names.first()) : QString();
}

QString TestOntologyFile::writeExample(const QString& fileName, bool counted)
{
    Builder builder(fileName);
    addExample(builder);
    // Counting comes after the data is complete and before build(), because it works on the
    // builder's nodes and the file is written from those.
    if (counted)
        builder.count(false);
    builder.build();
    return fileName;
}

void TestOntologyFile::exampleRows_data()
{
    QTest::addColumn<bool>("counted");
    QTest::newRow("uncounted") << false;
    QTest::newRow("counted") << true;
}

void TestOntologyFile::exampleRows()
{
    QFETCH(bool, counted);

    Builder builder(path());
    addExample(builder);
    if (counted)
        builder.count(false);
    builder.build();

    const FileRows file = FileRows::read(path());
    QCOMPARE(file.ids(), EXAMPLE_IDS);
    // The number of direct children in row order: R and A have two each, B and D one each, the
    // rest none. The sum is 6, one less than the rows, as the root is nobody's child.
    QCOMPARE(file.counts(), (QList<qint64> { 2, 2, 1, 1, 0, 0, 0 }));
    for (const FileRows::Row& row : file.nodes) {
        // The builder still holds its nodes after build(), including what count() added, so its
        // maps can serve as the expected values.
        const DataMap data = builder.getNode(row.id)->data;
        QCOMPARE(row.data,
            QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact));
        QCOMPARE(row.types, QStringLiteral("textintegertext"));
    }
    // Both summary values are stored as text, although one is a number and the other a flag.
    QCOMPARE(file.info,
        (QStringList { QStringLiteral("nodes=7:text"),
            counted ? QStringLiteral("counted=1:text") : QStringLiteral("counted=0:text") }));
    if (counted) {
        // Own counts are the row numbers 0..6: R holds them all.
        QCOMPARE(file.nodes.first().data.left(20), QByteArray("{\"accumCount\":\"21\",\""));
    }

    const Ontology ontology(path());
    QCOMPARE(ontology.getFileName(), path());
    QCOMPARE(ontology.getNodeNumber(), 7);
    QCOMPARE(ontology.isCounted(), counted);
}

void TestOntologyFile::readerCalls_data()
{
    QTest::addColumn<Reader::Position>("position");
    QTest::addColumn<QStringList>("calls");

    // A's children D and E fill rows 3 and 4 and D's child F fills row 5. The next free row is 6,
    // so both the leaf E and then B get 6 as their children row, and G is found there.
    QTest::newRow("root") << Reader::Position()
                          << QStringList { "open R (0,1)", "open A (1,3)", "open D (3,5)",
                                 "open F (5,6)", "close F", "close D", "open E (4,6)", "close E",
                                 "close A", "open B (2,6)", "open G (6,7)", "close G", "close B",
                                 "close R" };
    // Reading a subtree ends with its last node: B in row 2 and G in row 6 are not visited. The
    // unread row 6 is no error here, while a read from the root must use up all rows.
    QTest::newRow("A") << Reader::Position(1, 3)
                       << QStringList { "open A (1,3)", "open D (3,5)", "open F (5,6)", "close F",
                              "close D", "open E (4,6)", "close E", "close A" };
    QTest::newRow("B skips rows 3 to 5") << Reader::Position(
        2, 6) << QStringList { "open B (2,6)", "open G (6,7)", "close G", "close B" };
    // A leaf needs a valid children row too, here 6, although nothing is read from it.
    QTest::newRow("leaf F") << Reader::Position(5, 6) << QStringList { "open F (5,6)", "close F" };
    // Row 7 is one past the last of the 7 rows, and a leaf at the end of the file may have it as
    // its children row.
    QTest::newRow("last leaf G") << Reader::Position(6, 7)
                                 << QStringList { "open G (6,7)", "close G" };
}

void TestOntologyFile::readerCalls()
{
    QFETCH(Reader::Position, position);
    QFETCH(QStringList, calls);

    Builder builder(path());
    addExample(builder);
    builder.build();
    const Ontology ontology(path());
    RecordingReader reader(ontology, position);
    reader.read();
    QCOMPARE(reader.calls, calls);
    for (auto it = reader.openData.cbegin(); it != reader.openData.cend(); ++it)
        QCOMPARE(it.value(), builder.getNode(it.key())->data);
    // The reader's connection is the sole one at that time, so the Ontology object keeps none
    // registered while a Reader works from it.
    QCOMPARE(reader.connectionNames, QStringList { QStringLiteral("qel-ontology-reader") });
}

void TestOntologyFile::rootOnlyFile()
{
    Builder builder(path());
    builder.addRoot(QStringLiteral("only"));
    builder.addData(QStringLiteral("only"), QStringLiteral("scientific name"), QStringLiteral("x"));
    builder.build();
    const FileRows file = FileRows::read(path());
    QCOMPARE(file.ids(), QStringList { QStringLiteral("only") });
    QCOMPARE(file.counts(), QList<qint64> { 0 });
    QCOMPARE(file.nodes.first().data, QByteArray("{\"scientific name\":\"x\"}"));
    // Even without count() a counted row is written, with the value 0. The handle refuses a file
    // that lacks this row.
    QCOMPARE(file.info, (QStringList { "nodes=1:text", "counted=0:text" }));
    QCOMPARE(
        readCalls(path(), Reader::Position()), (QStringList { "open only (0,1)", "close only" }));
}

void TestOntologyFile::commitFollowsEveryCommitSizePlusOneRows()
{
    Builder builder(path());
    addExample(builder);
    builder.setWriterCommitSize(2);
    QList<qint64> visible;
    // Sender and receiver share a thread, so the lambda runs inside build() before the next row.
    // FileRows::read() uses its own connection and so sees the committed rows alone.
    connect(&builder, &Builder::signalNodesInserted, this,
        [&] { visible << FileRows::read(stagedFile()).nodes.size(); });
    builder.build();
    // With a commit size of 2 the third row triggers a commit before its signal, and so does the
    // sixth. The seventh signal still shows 6, because the last row waits for the final commit.
    QCOMPARE(visible, (QList<qint64> { 0, 0, 3, 3, 3, 6, 6 }));
    QCOMPARE(FileRows::read(path()).nodes.size(), 7);
}

void TestOntologyFile::writerMakesMissingFolders()
{
    const QString fileName = path(QStringLiteral("sub/folder/example.ontology"));
    writeExample(fileName, true);
    QCOMPARE(FileRows::read(fileName).ids(), EXAMPLE_IDS);
    QCOMPARE(QDir(QFileInfo(fileName).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList(QStringLiteral("example.ontology")));
}

void TestOntologyFile::writerReplacesOldFile()
{
    writeExample(path(), true);
    Builder builder(path());
    builder.addRoot(QStringLiteral("new"));
    builder.build();
    QCOMPARE(FileRows::read(path()).ids(), QStringList { QStringLiteral("new") });
    // The old file was counted and the new one is not, so this shows that no summary row was
    // carried over.
    QVERIFY(!Ontology(path()).isCounted());
    QCOMPARE(folderEntries(), QStringList(QStringLiteral("out.ontology")));
}

void TestOntologyFile::writerCannotPrepareFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("blocker");
    // Both fail for root too.
    QTest::newRow("a folder at the path") << "busy.ontology"
                                          << "busy.ontology/keep";
    QTest::newRow("folder is a regular file") << "plain/out.ontology"
                                              << "plain";
    QTest::newRow("a folder's parent is a regular file") << "plain/sub/folder/out.ontology"
                                                         << "plain";
}

void TestOntologyFile::writerCannotPrepareFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, blocker);

    QVERIFY(QDir().mkpath(QFileInfo(path(blocker)).absolutePath()));
    QFile file(path(blocker));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    Builder builder(path(fileName));
    addExample(builder);
    QSignalSpy started(&builder, &Builder::signalBuildingStart);
    QVERIFY_EXCEPTION_THROWN(builder.build(), Builder::OpenDatabaseException);
    QVERIFY(started.isEmpty());
    QCOMPARE(
        fileHash(path(blocker)), QCryptographicHash::hash("keep me", QCryptographicHash::Sha1));
    QCOMPARE(folderEntries(), QStringList(blocker.section(QLatin1Char('/'), 0, 0)));
}

void TestOntologyFile::failedCommitThrows_data()
{
    QTest::addColumn<int>("commitSize");
    // With size 2 the third row already brings a commit. With 100 the 7 rows never fill a block,
    // so the first commit after the lock is the final one.
    QTest::newRow("block commit") << 2;
    QTest::newRow("final commit") << 100;
}

void TestOntologyFile::failedCommitThrows()
{
    QFETCH(int, commitSize);

    const QByteArray before = fileHash(writeExample(path(), true));
    Builder builder(path());
    addExample(builder);
    builder.setWriterCommitSize(commitSize);
    // A second connection holding a read lock keeps the writer from committing.
    const QString lockName = QStringLiteral("test-lock");
    // The start signal is the moment to take the lock: the staged file exists by then and its rows
    // are not yet committed.
    connect(&builder, &Builder::signalBuildingStart, this, [&] {
        QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        lock.setDatabaseName(stagedFile());
        QVERIFY(lock.open());
        QSqlQuery query(lock);
        QVERIFY(query.exec(QStringLiteral("BEGIN")));
        // BEGIN alone takes no lock in SQLite; the first read does. The open transaction then
        // keeps the read lock after the query object is gone, as the connection stays registered
        // under its name.
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
        QVERIFY(query.next());
    });
    QVERIFY_EXCEPTION_THROWN(builder.build(), Builder::StatementExecException);
    // Shows that the slot ran at all, since a failed check inside the lambda returns from the
    // lambda and not from the test.
    QVERIFY(QSqlDatabase::contains(lockName));
    // Must come before the end of the test, because cleanup() demands that no connection is left.
    QSqlDatabase::removeDatabase(lockName);

    QCOMPARE(fileHash(path()), before);
    QCOMPARE(folderEntries(), QStringList(QStringLiteral("out.ontology")));
}

// A full disk, for root too: the file-size limit.
void TestOntologyFile::failedWriteKeepsOldFile()
{
    const QByteArray before = fileHash(writeExample(path(), true));
    Builder builder(path());
    addExample(builder);
    {
        // The inner block ends the limit before the checks, so hashing and listing run under
        // normal conditions.
        const wz::test::FileSizeLimit limit(4096);
        QVERIFY_EXCEPTION_THROWN(builder.build(), Builder::Exception);
    }
    QCOMPARE(fileHash(path()), before);
    QCOMPARE(folderEntries(), QStringList(QStringLiteral("out.ontology")));
}

// A folder made at the path while the file is written keeps the rename from replacing it.
void TestOntologyFile::failedRenameThrows()
{
    Builder builder(path());
    addExample(builder);
    // The folder has to appear after the build has started. One that is there beforehand is
    // refused earlier and with another exception, as writerCannotPrepareFile() shows.
    connect(&builder, &Builder::signalBuildingStart, this,
        [&] { QVERIFY(QDir().mkpath(path(QStringLiteral("out.ontology/keep")))); });
    QVERIFY_EXCEPTION_THROWN(builder.build(), Builder::CommitFileException);
    // The folder stays and the staged file is removed, so a failed rename leaves nothing of the
    // build behind.
    QCOMPARE(folderEntries(), QStringList(QStringLiteral("out.ontology")));
    QVERIFY(QFileInfo(path()).isDir());
}

void TestOntologyFile::stopCheckBeforeRename_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("stop") << true;
    QTest::newRow("go on") << false;
}

// Asked once, after the last row: a stop then leaves the old file as it was.
void TestOntologyFile::stopCheckBeforeRename()
{
    QFETCH(bool, stop);

    const QByteArray before = fileHash(writeExample(path(), true));
    Builder builder(path());
    builder.addRoot(QStringLiteral("new"));
    QStringList asked;
    builder.setStopCheck([&] {
        // Reads through another connection, so seeing both summary rows proves that the final
        // commit is done before the question is asked. A second call would append two more strings
        // and fail the comparison below.
        asked << FileRows::read(stagedFile()).info;
        return stop;
    });
    // A stop is a normal result and not an exception: build() returns false.
    QCOMPARE(builder.build(), !stop);
    QCOMPARE(asked, (QStringList { "nodes=1:text", "counted=0:text" }));
    if (stop)
        QCOMPARE(fileHash(path()), before);
    else
        QCOMPARE(FileRows::read(path()).ids(), QStringList { QStringLiteral("new") });
    QCOMPARE(folderEntries(), QStringList(QStringLiteral("out.ontology")));
}

void TestOntologyFile::connectionsNamedAfterBases()
{
    const QString writerBase = QStringLiteral("qel-ontology-builder-writer");
    // Takes the writer's usual connection name, so the builder has to find another one.
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writerBase);
    Builder builder(path());
    addExample(builder);
    QStringList during;
    connect(&builder, &Builder::signalBuildingStart, this,
        [&] { during = QSqlDatabase::connectionNames(); });
    builder.build();
    // connectionNames() promises no order. After sorting, the plain base comes first because it is
    // a prefix of the other name.
    during.sort();
    // The suffix is an underscore and the character with code 1, not the digit 1.
    QCOMPARE(during, (QStringList { writerBase, writerBase + QStringLiteral("_") + QChar(1) }));
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList { writerBase });
    QSqlDatabase::removeDatabase(writerBase);
}

void TestOntologyFile::cycleDroppedAndReadBack_data()
{
    QTest::addColumn<bool>("counted");
    QTest::newRow("counted") << true;
    QTest::newRow("uncounted") << false;
}

void TestOntologyFile::cycleDroppedAndReadBack()
{
    QFETCH(bool, counted);

    Builder builder(path());
    builder.addRoot(QStringLiteral("R"));
    // B to A and C to R lead back to an ancestor and are the two links to be dropped. B to A
    // stands between C and D, so the test also shows that the siblings around a dropped link keep
    // their order.
    const QList<QPair<const char*, const char*>> links { { "R", "A" }, { "A", "B" }, { "B", "C" },
        { "B", "A" }, { "B", "D" }, { "C", "R" }, { "D", "E" } };
    for (const auto& link : links) {
        builder.addChild(QLatin1String(link.first), QLatin1String(link.second));
        builder.addData(QLatin1String(link.second), QStringLiteral("count"), QStringLiteral("1"));
    }
    if (counted) {
        builder.count(false);
        // Counting met the cycles first: the links back are gone, the others keep order.
        QCOMPARE(builder.getNode(QStringLiteral("B"))->children.size(), 2);
        // Every node once, the root included (the link from C named it).
        QCOMPARE(builder.getRoot()->data.value(QStringLiteral("accumCount")).toString(),
            QStringLiteral("6"));
    }
    builder.build();

    const FileRows file = FileRows::read(path());
    QCOMPARE(file.ids(), (QStringList { "R", "A", "B", "C", "D", "E" }));
    // B has two children although three were linked, and C has none although one was. The file is
    // the same whether count() or build() met the cycles first.
    QCOMPARE(file.counts(), (QList<qint64> { 1, 1, 2, 0, 1, 0 }));
    QCOMPARE(readCalls(path(), Reader::Position()),
        (QStringList { "open R (0,1)", "open A (1,2)", "open B (2,3)", "open C (3,5)", "close C",
            "open D (4,5)", "open E (5,6)", "close E", "close D", "close B", "close A",
            "close R" }));
}

void TestOntologyFile::deepChain_data()
{
    QTest::addColumn<bool>("counted");
    QTest::newRow("counted") << true;
    QTest::newRow("uncounted") << false;
}

void TestOntologyFile::deepChain()
{
    QFETCH(bool, counted);
    // Deep enough that a walk using one stack frame per level could run out of stack, so counting,
    // writing and reading must all manage without such recursion.
    constexpr int depth = 200000;

    Builder builder(path());
    builder.addRoot(QStringLiteral("0"));
    for (int i = 1; i < depth; ++i) {
        builder.addChild(QString::number(i - 1), QString::number(i));
        builder.addData(QString::number(i), QStringLiteral("count"), QStringLiteral("1"));
    }
    // The last node links back to the root: a cycle as deep as the chain.
    builder.addChild(QString::number(depth - 1), QStringLiteral("0"));
    if (counted) {
        builder.count(true);
        // The root was given no count of its own, since the closing link adds none. The other
        // 199999 nodes have 1 each.
        QCOMPARE(builder.getRoot()->data.value(QStringLiteral("accumCount")).toString(),
            QString::number(depth - 1));
    }
    builder.build();

    const Ontology ontology(path());
    QCOMPARE(ontology.getNodeNumber(), depth);
    RecordingReader reader(ontology, Reader::Position());
    reader.recordCalls = false;
    reader.read();
    QCOMPARE(reader.opened, depth);
    QCOMPARE(reader.maxDepth, depth);
    QCOMPARE(reader.depth, 0);

    // In a chain the row number equals the id, so the last two nodes are at rows 199998 and
    // 199999. The leaf's children row is 200000, one past the end.
    RecordingReader deepReader(ontology, Reader::Position(depth - 2, depth - 1));
    deepReader.read();
    QCOMPARE(deepReader.calls,
        (QStringList {
            QStringLiteral("open %1 (%2,%3)").arg(depth - 2).arg(depth - 2).arg(depth - 1),
            QStringLiteral("open %1 (%2,%3)").arg(depth - 1).arg(depth - 1).arg(depth),
            QStringLiteral("close %1").arg(depth - 1),
            QStringLiteral("close %1").arg(depth - 2) }));
}

void TestOntologyFile::handleRefusesFile_data()
{
    QTest::addColumn<QString>("fileName");
    const QString root = QStringLiteral("INSERT INTO nodes VALUES ('R', 0, '{}')");
    const QString nodesInfo = QStringLiteral("INSERT INTO info VALUES ('nodes', '1')");

    QTest::newRow("no info rows") << makeFile(fixture("no-info"), { root });
    QTest::newRow("no counted row") << makeFile(fixture("no-counted"), { root, nodesInfo });
    QTest::newRow("no nodes row in info")
        << makeFile(fixture("no-nodes-key"), { root, "INSERT INTO info VALUES ('counted', '1')" });
    QTest::newRow("no info table") << makeFile(fixture("no-info-table"), { "DROP TABLE info" });
    QTest::newRow("no nodes table") << makeFile(fixture("no-nodes-table"), { "DROP TABLE nodes" });
    QTest::newRow("table names differ in case") << makeFile(
        fixture("case"), { "DROP TABLE info", "CREATE TABLE Info(key TEXT, value TEXT)" });

    QFile text(fixture("text"));
    if (text.open(QIODevice::WriteOnly))
        text.write("This is no database, only a line of text that is long enough.\n");
    QTest::newRow("not a database") << text.fileName();
    QFile empty(fixture("empty"));
    // SQLite accepts a file of no bytes as a database without tables, so opening it succeeds and
    // the handle has to refuse it by its content.
    if (empty.open(QIODevice::WriteOnly))
        empty.close();
    QTest::newRow("empty file") << empty.fileName();
}

void TestOntologyFile::handleRefusesFile()
{
    QFETCH(QString, fileName);
    const QByteArray before = fileHash(fileName);
    QVERIFY_EXCEPTION_THROWN(Ontology ontology(fileName), Ontology::InvalidFormatException);
    // Read-only: the refused file is left exactly as it was.
    QCOMPARE(fileHash(fileName), before);
}

void TestOntologyFile::handleNeverCreatesFile()
{
    // SQLite creates a missing file by default when it opens one, so the handle has to ask for an
    // existing file.
    QVERIFY_EXCEPTION_THROWN(Ontology ontology(path()), Ontology::OpenDatabaseException);
    QVERIFY(!QFileInfo::exists(path()));
}

void TestOntologyFile::handleChecksEveryPage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("intact");
    QTest::newRow("as written") << QString() << true;
    QTest::newRow("a zeroed page of rows") << "zeroed page" << false;
    // Sound pages that hold rows of no tree: the reader refuses those.
    QTest::newRow("a row claiming 2^31 children")
        << "UPDATE nodes SET count = 2147483648 WHERE rowid = 1" << true;
}

// The summary still reads from a file with a damaged page of rows; only the check tells.
void TestOntologyFile::handleChecksEveryPage()
{
    QFETCH(QString, damage);
    QFETCH(bool, intact);
    writeExample(path(), false);
    if (damage == QLatin1String("zeroed page"))
        QVERIFY(FileRows::zeroRootPage(path(), QStringLiteral("nodes")));
    else if (!damage.isEmpty())
        QVERIFY(FileRows::execute(path(), { damage }));
    const QByteArray before = fileHash(path());
    const Ontology ontology(path());
    // The node number comes from the info table, so neither the zeroed page of nodes nor the
    // changed child count affects it. Constructing the handle does not reveal the damage either;
    // isIntact() has to be asked.
    QCOMPARE(ontology.getNodeNumber(), 7);
    QCOMPARE(ontology.isIntact(), intact);
    QCOMPARE(fileHash(path()), before);
}

void TestOntologyFile::handleRefusesNonRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("folder") << "folder";
}

// A FIFO nobody writes to blocked the open for ever.
void TestOntologyFile::handleRefusesNonRegularFile()
{
    QFETCH(QString, kind);
    // A file system may not support the kind asked for, which says nothing about the handle, so
    // the case is skipped and not failed.
    if (!wz::test::makeNonRegularFile(path(), kind))
        QSKIP("the temporary folder takes no such file");
    QVERIFY_EXCEPTION_THROWN(Ontology ontology(path()), Ontology::OpenDatabaseException);
}

void TestOntologyFile::readerRefusesRowsOfNoTree_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Reader::Position>("position");
    QTest::addColumn<QStringList>("calls");
    const QString info = QStringLiteral("INSERT INTO info VALUES ('nodes', '2'), ('counted', '0')");
    // A root of the child count given and one leaf after it.
    const auto rootClaiming = [this, &info](const char* name, const QString& count) {
        // The prefix keeps these files apart from other fixtures, such as the one called text. A
        // name used twice would make CREATE TABLE fail and end the program.
        return makeFile(fixture(QStringLiteral("root-claiming-") + name),
            { QStringLiteral("INSERT INTO nodes VALUES ('R', %1, '{}'), ('A', 0, '{}')").arg(count),
                info });
    };

    QTest::newRow("position beyond the file")
        << writeExample(fixture("beyond"), false) << Reader::Position(7, 8) << QStringList();
    QTest::newRow("children row beyond the file") << writeExample(fixture("children-beyond"), false)
                                                  << Reader::Position(6, 9) << QStringList();
    // A's children would start at row 2 and end before row 5, but the file has 3 rows. That is
    // found after A is opened and before B is, so B is not passed on as a child of A.
    QTest::newRow("last node claims more children")
        << makeFile(fixture("short"),
               { "INSERT INTO nodes VALUES ('R', 1, '{}'), ('A', 3, '{}'), ('B', 0, '{}')",
                   "INSERT INTO info VALUES ('nodes', '3'), ('counted', '0')" })
        << Reader::Position() << QStringList { "open R (0,1)", "open A (1,2)" };

    // Child counts the writer never stores: read on, they would drop rows or take the rows
    // of other nodes for children.
    QTest::newRow("count no number")
        << rootClaiming("text", "'x'") << Reader::Position() << QStringList();
    QTest::newRow("count real") << rootClaiming("real", "0.4") << Reader::Position()
                                << QStringList();
    QTest::newRow("count NULL") << rootClaiming("null", "NULL") << Reader::Position()
                                << QStringList();
    QTest::newRow("count a blob") << rootClaiming("blob", "X'01'") << Reader::Position()
                                  << QStringList();
    QTest::newRow("count negative")
        << rootClaiming("negative", "-1") << Reader::Position() << QStringList();
    QTest::newRow("count 2^31") << rootClaiming("count-2-31", "2147483648") << Reader::Position()
                                << QStringList();
    // Cut to 32 bits, 4294967296 is 0, which would turn the root into a leaf. The full value has
    // to be checked before it is narrowed.
    QTest::newRow("count 2^32, 0 when cut to int")
        << rootClaiming("count-2-32", "4294967296") << Reader::Position() << QStringList();
    // Cut to 32 bits this is 1, which fits the one leaf that follows. The narrowed number would
    // thus pass as a sound tree, and the range check alone can refuse it.
    QTest::newRow("count 2^32 + 1, 1 when cut to int")
        << rootClaiming("count-2-32-1", "4294967297") << Reader::Position() << QStringList();
    // A child count out of range is refused before its node is opened, so A does not appear among
    // the calls. The root is already open by then and gets no close call.
    QTest::newRow("a child's count 2^31") << makeFile(fixture("child-count-2-31"),
        { "INSERT INTO nodes VALUES ('R', 1, '{}'), ('A', 2147483648, '{}')", info })
                                          << Reader::Position() << QStringList { "open R (0,1)" };
    // The root's subtree is the whole file.
    QTest::newRow("rows after the root's subtree") << rootClaiming(
        "rows-after", "0") << Reader::Position() << QStringList { "open R (0,1)", "close R" };
}

void TestOntologyFile::readerRefusesRowsOfNoTree()
{
    QFETCH(QString, fileName);
    QFETCH(Reader::Position, position);
    QFETCH(QStringList, calls);

    // The handle accepts these files, as their summary is sound. Refusing the rows is the reader's
    // part.
    const Ontology ontology(fileName);
    RecordingReader reader(ontology, position);
    QVERIFY_EXCEPTION_THROWN(reader.read(), Reader::InvalidEndException);
    QCOMPARE(reader.calls, calls);
}

void TestOntologyFile::readerNeverCreatesFile()
{
    const Ontology ontology(writeExample(path(), false));
    // The handle was made while the file existed and stays usable as an object. The reader opens
    // the file again by name, so its constructor is what throws, before read() is called.
    QVERIFY(QFile::remove(path()));
    QVERIFY_EXCEPTION_THROWN(
        RecordingReader(ontology, Reader::Position()), Reader::OntologyOpenException);
    QVERIFY(!QFileInfo::exists(path()));
}

void TestOntologyFile::readerParsesDataLikeQtJson_data()
{
    QTest::addColumn<QString>("text");
    // Raw string literals keep the backslashes, so the escapes reach the JSON parser. The row with
    // a raw control character uses an ordinary literal, because it needs a real tab.
    QTest::newRow("compact") << R"({"accumCount":"15","count":"3","scientific name":"E. coli"})";
    QTest::newRow("empty object") << "{}";
    QTest::newRow("escapes") << R"({"a":"q\" b\\ s\/ \b\f\n\r\t \u00e9 \u0000 \ud83e\udda0"})";
    QTest::newRow("raw non-ASCII") << QStringLiteral("{\"n\":\"Ångström 大肠杆菌 \U0001F9A0\"}");
    QTest::newRow("white space") << R"( { "a" : "b" , "c":"d" } )";
    QTest::newRow("numbers and nesting") << R"({"a":1,"b":[true,null],"c":{"d":"e"}})";
    QTest::newRow("duplicate keys") << R"({"a":"1","a":"2"})";
    QTest::newRow("keys out of order") << R"({"b":"1","a":"2"})";
    QTest::newRow("lone surrogate escape") << R"({"a":"\ud800"})";
    QTest::newRow("bad escape") << R"({"a":"\x"})";
    QTest::newRow("raw control character") << QStringLiteral("{\"a\":\"x\ty\"}");
    QTest::newRow("trailing text") << R"({"a":"b"}x)";
    QTest::newRow("trailing comma") << R"({"a":"b",})";
    QTest::newRow("unterminated") << R"({"a":"b)";
    QTest::newRow("array") << "[1,2]";
    QTest::newRow("not JSON") << "not json";
    QTest::newRow("empty text") << "";
}

void TestOntologyFile::readerParsesDataLikeQtJson()
{
    QFETCH(QString, text);
    // The expected map is worked out by Qt at run time and not written down, so odd input such as
    // duplicate keys follows the Qt in use. Text that is no JSON object gives an empty map.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    const DataMap expected = document.isObject() ? document.object().toVariantMap() : DataMap();

    QString quoted = text;
    // A single quote has to be doubled inside an SQL literal, or it would end the literal early.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    makeFile(path(),
        { QStringLiteral("INSERT INTO nodes VALUES ('R', 1, '{}'), ('L', 0, '%1')").arg(quoted),
            "INSERT INTO info VALUES ('nodes', '2'), ('counted', '0')" });
    const Ontology ontology(path());
    RecordingReader reader(ontology, Reader::Position());
    reader.read();
    QCOMPARE(reader.openData.value(QStringLiteral("L")), expected);
}

void TestOntologyFile::readerReadsColumnsLikeSqlModule_data()
{
    // SQL literals of one root row without children.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("data");
    const QString data = QStringLiteral("'{\"a\":\"b\"}'");
    QTest::newRow("ASCII id") << "'562'"
                              << "0" << data;
    QTest::newRow("non-ASCII id") << QStringLiteral("'Ångström 大肠杆菌 \U0001F9A0'") << "0"
                                  << data;
    QTest::newRow("empty id") << "''"
                              << "0" << data;
    QTest::newRow("NULL id") << "NULL"
                             << "0" << data;
    // Stored as the text '42', since the id column has text affinity; 1.5 is converted likewise.
    // The blob below is not converted, so the reader meets a real blob there.
    QTest::newRow("integer id") << "42"
                                << "0" << data;
    QTest::newRow("real id") << "1.5"
                             << "0" << data;
    QTest::newRow("blob id") << "X'4142'"
                             << "0" << data;
    QTest::newRow("data blob") << "'R'"
                               << "0"
                               << "CAST(" + data + " AS BLOB)";
    QTest::newRow("data NULL") << "'R'"
                               << "0"
                               << "NULL";
    // Stored as the text '5', which is no JSON object, so the node is expected to have no data,
    // just as with NULL.
    QTest::newRow("data number") << "'R'"
                                 << "0"
                                 << "5";
    QTest::newRow("data non-ASCII") << "'R'"
                                    << "0" << QStringLiteral("'{\"n\":\"Ångström\"}'");
}

void TestOntologyFile::readerReadsColumnsLikeSqlModule()
{
    QFETCH(QString, id);
    QFETCH(QString, count);
    QFETCH(QString, data);
    makeFile(path(),
        { QStringLiteral("INSERT INTO nodes VALUES (%1, %2, %3)").arg(id, count, data),
            "INSERT INTO info VALUES ('nodes', '1'), ('counted', '0')" });
    // Read back through the SQL module, which gives the id and the data bytes that the reader has
    // to match.
    const FileRows::Row row = FileRows::read(path()).nodes.value(0);
    const QJsonDocument document = QJsonDocument::fromJson(row.data);
    const DataMap expected = document.isObject() ? document.object().toVariantMap() : DataMap();

    const Ontology ontology(path());
    RecordingReader reader(ontology, Reader::Position());
    reader.read();
    QCOMPARE(reader.opened, 1);
    QCOMPARE(reader.openData.keys(), QStringList { row.id });
    QCOMPARE(reader.openData.first(), expected);
}

void TestOntologyFile::writerStoresIdsLikeSqlModule_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("ASCII") << QStringLiteral("562");
    QTest::newRow("long ASCII") << QString(300, QLatin1Char('x'));
    QTest::newRow("non-ASCII") << QStringLiteral("Ångström 大肠杆菌");
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F9A0");
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + QStringLiteral("x");
    // Empty and null are separate cases: the first is an empty string and the second a null
    // QString, and storedAsBound() tells '' from NULL.
    QTest::newRow("empty") << QStringLiteral("");
    QTest::newRow("null") << QString();
}

void TestOntologyFile::writerStoresIdsLikeSqlModule()
{
    QFETCH(QString, id);
    Builder builder(path());
    builder.addRoot(id);
    builder.build();
    // The reference value is bound through Qt's SQL module at the time of the check, so the test
    // does not spell out how a lone surrogate is encoded.
    QVERIFY(storedAsBound(path(), id));
}

// The moc file included after this is needed because a Q_OBJECT class is defined in a source file,
// and it has to follow the class definition.
WZ_TEST_CORE_MAIN(TestOntologyFile)
#include "tst_OntologyFile.moc"
