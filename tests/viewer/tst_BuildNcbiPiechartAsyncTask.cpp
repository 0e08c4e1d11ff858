/*
 * Runs the task that makes a pie chart from taxon ids against a local FTP server and a small
 * taxonomy, then inspects the files, the progress reports and the final state. Each test gets a
 * fresh data folder and served folder; serve() prepares the archive and the server, makeTask()
 * points a task at them, and start() works on a thread while the test waits for its end. A
 * successful run still reads Running afterwards. Destroying the task settles which files remain,
 * so tests reset it before looking for leftovers.
 */
#include "viewer/BuildNcbiPiechartAsyncTask.h"

#include "app/NcbiTaxonomyUrl.h"
#include "ontology/Ontology.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceMgtaxaText.h"
#include "tests/ontology/FileRows.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FtpServer.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"
#include "tests/support/TmpfsMount.h"
#include "tests/viewer/tst_NewFlowSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <limits>
#include <memory>

using Vorlan::Viewer::BuildNcbiPiechartAsyncTask;
using wz::test::FtpServer;

namespace {

// Generous: a loaded machine must not fail these; the latency is measured in bench/.
constexpr int endTimeoutMs = 60000;
// About 40 s for the 4 MB of filler, so a cancel lands inside the transfer.
constexpr qint64 throttledBytesPerSecond = 100000;

const QString ontologyName = QStringLiteral("ncbi.ontology");
const QString targetName = QStringLiteral("target.piechart");

struct Report {
    int level = 0;
    int value = 0;
    int max = 0;
    QString message;

    // Value 3 of 8 reads "3/8 Building piechart..."; an empty message leaves a trailing space, as
    // in "0/8 ".
    QString toText() const { return QStringLiteral("%1/%2 %3").arg(value).arg(max).arg(message); }
};

// Every progress report of a task, as the user-interface thread receives it.
class Recorder : public QObject {
public:
    // With the recorder as context the connection is queued when the task emits from its own
    // thread. The list is therefore filled by the test's thread, while its event loop runs.
    explicit Recorder(BuildNcbiPiechartAsyncTask& task)
    {
        connect(&task, &BuildNcbiPiechartAsyncTask::progressChanged, this,
            [this](int level, int value, int max, const QString& message) {
                reports << Report { level, value, max, message };
            });
    }

    // "value/max message" of each report of one level, repeats left out.
    QStringList level(int level) const
    {
        QStringList result;
        for (const Report& report : reports) {
            // Just neighbours are compared: a text that comes back after a different one is listed
            // again.
            if (report.level == level && (result.isEmpty() || result.last() != report.toText()))
                result << report.toText();
        }
        return result;
    }

    // Like level(), but without the numbers, so a stage that reports many positions under one
    // message gives one entry.
    QStringList messages(int level) const
    {
        QStringList result;
        for (const Report& report : reports) {
            if (report.level == level && (result.isEmpty() || result.last() != report.message))
                result << report.message;
        }
        return result;
    }

    QVector<Report> reports;
};

// Holds the task's thread at its first report on `level` whose message ends with `message`
// until the user-interface thread has cancelled the task, as the progress dialog does: the
// cancel lands in the stage of that report however fast the run would have gone on.
class CancelAtReport : public QObject {
public:
    CancelAtReport(BuildNcbiPiechartAsyncTask& task, int level, const QString& message)
        : task_(task)
    {
        // The direct connection runs the lambda on the thread that emits, which is what lets it
        // block the task. That must be another thread than this object's own: on the same one,
        // acquire() would wait for a release that could no longer run.
        connect(
            &task, &BuildNcbiPiechartAsyncTask::progressChanged, this,
            [this, level, message](int reportLevel, int, int, const QString& reportMessage) {
                // exchange() stands last so that matching reports alone reach it. The first of
                // them gets false and blocks; later ones get true and pass.
                if (reportLevel == level && reportMessage.endsWith(message)
                    && !held_.exchange(true))
                    holdUntilCancelled();
            },
            Qt::DirectConnection);
    }

    bool wasHeld() const { return held_; }
    // What level 0 showed when the cancel came.
    const QString& stageAtCancel() const { return stageAtCancel_; }

private:
    // On the task's thread.
    void holdUntilCancelled()
    {
        // Posted to the thread this object lives in. Its event loop must be running, or the task's
        // thread waits for ever.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Read before the cancel, after which level 0 shows "Cancelled".
                stageAtCancel_ = task_.getProgress(0).message;
                task_.slotSetCancelled();
                cancelled_.release();
            },
            Qt::QueuedConnection);
        cancelled_.acquire();
    }

    BuildNcbiPiechartAsyncTask& task_;
    // Written on the task's thread and read from the test's, hence atomic.
    std::atomic<bool> held_ { false };
    QSemaphore cancelled_;
    QString stageAtCancel_;
};

QByteArray hashOf(const QString& fileName)
{
    return QCryptographicHash::hash(wz::test::readFile(fileName), QCryptographicHash::Sha256);
}

// Level 0 of a run that downloads and builds the taxonomy, from its first stage on.
QStringList newTaxonomyPlan()
{
    // The scale has eight steps: the value climbs from 0 to 3 while the ontology is built and from
    // 3 to 7 while the chart is. A new message first appears with the value reached so far, so 3/8
    // and 7/8 are listed twice, and the end replaces the scale by 1/1.
    const QString building = QStringLiteral("Building ontology...");
    const QString piechart = QStringLiteral("Building piechart...");
    const QString builded = QStringLiteral("Piechart builded");
    return { "0/8 Retrieving data from NCBI...", "0/8 " + building, "1/8 " + building,
        "2/8 " + building, "3/8 " + building, "3/8 " + piechart, "4/8 " + piechart,
        "5/8 " + piechart, "6/8 " + piechart, "7/8 " + piechart, "7/8 " + builded,
        "1/1 " + builded };
}

// Rows that no longer form a tree, in pages that are sound.
const QString hugeChildCount
    = QStringLiteral("UPDATE nodes SET count = 2147483648 WHERE rowid = 1");

} // namespace

class TestBuildNcbiPiechartAsyncTask : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunDownloadsBuildsTaxonomyAndChart();
    void laterRunUsesTheTaxonomyWithoutNetwork();
    void refusedTaxonomyIsRebuilt_data();
    void refusedTaxonomyIsRebuilt();
    void taxonomyDamagedAgainIsReported();
    void chartContents_data();
    void chartContents();
    void failures_data();
    void failures();
    void cancelInEachStage_data();
    void cancelInEachStage();
    void cancelWhileAStageIsHeld_data();
    void cancelWhileAStageIsHeld();
    void cancelWhileChartIsWrittenKeepsEarlierChart_data();
    void cancelWhileChartIsWrittenKeepsEarlierChart();
    void failedChartWriteKeepsEarlierChart_data();
    void failedChartWriteKeepsEarlierChart();
    void sourceNeverHandedOverIsDeleted();
    void largeSizesAreScaledIntoTheIntRange();

private:
    // The data rows carry these as int and the tests cast them back, since the enum is not
    // registered as a type for test columns.
    enum class Serve {
        SmallDump,
        ThrottledFiller,
        Missing,
        Corrupt,
        NoNames,
        NoRoot,
        ShortTransfer
    };

    std::unique_ptr<BuildNcbiPiechartAsyncTask> makeTask(
        const QUrl& url, const QByteArray& ids = "562\n562\n10239\n");
    QUrl serve(Serve what);
    void buildTaxonomyAndChart();
    void checkNoRunLeftovers() const;
    QString idsFile(const QByteArray& content) const;

    // Filled once in initTestCase() and read by serve(); the two folders below are new for each
    // test.
    QTemporaryDir fixtures_;

    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> served_;
    std::unique_ptr<FtpServer> server_;
    // What the temporary folder held before the test; checkNoRunLeftovers() compares with it.
    QStringList tempEntriesBefore_;
};

void TestBuildNcbiPiechartAsyncTask::initTestCase()
{
    QVERIFY(fixtures_.isValid());
    const QString small = fixtures_.filePath(QStringLiteral("small/taxdmp.zip"));
    QVERIFY(wz::test::writeTaxonomyArchive(small, wz::test::smallTaxonomy()));
}

void TestBuildNcbiPiechartAsyncTask::init()
{
    data_ = std::make_unique<QTemporaryDir>();
    served_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid() && served_->isValid());
    // Taken after both folders are made, because they lie in the temporary folder themselves. The
    // list includes them, so they must still exist when checkNoRunLeftovers() compares.
    tempEntriesBefore_ = wz::test::folderEntries(QDir::tempPath());
}

void TestBuildNcbiPiechartAsyncTask::cleanup()
{
    // The server goes before the folder it serves.
    server_.reset();
    served_.reset();
    data_.reset();
}

// Prepares a task without starting it. The tasks of one test share the ontology, the target and
// ids.txt in data_, so a second task finds the files of the first, and its ids replace the earlier
// ones. The task takes ownership of the source. The default ids name 562 twice and 10239 once.
std::unique_ptr<BuildNcbiPiechartAsyncTask> TestBuildNcbiPiechartAsyncTask::makeTask(
    const QUrl& url, const QByteArray& ids)
{
    auto task = std::make_unique<BuildNcbiPiechartAsyncTask>();
    task->setOntologyPath(data_->filePath(ontologyName));
    task->setTargetPath(data_->filePath(targetName));
    task->setDownloadUrl(url);
    auto* source = new Qel::Ontology::SourceFrequencies;
    source->fileName = idsFile(ids);
    task->setSource(source);
    return task;
}

// Serves one archive (or none) at the taxonomy's path and returns the address the task
// uses, made through the environment override's own function.
QUrl TestBuildNcbiPiechartAsyncTask::serve(Serve what)
{
    // Replacing the pointer ends the server of an earlier call in the same test.
    server_ = std::make_unique<FtpServer>(served_->path());
    const QString archive = served_->filePath(wz::test::archivePath());
    QDir().mkpath(QFileInfo(archive).absolutePath());
    // The first taxon is the root; hanging it under 10239 leaves the dump without one.
    QVector<wz::test::Taxon> rootless = wz::test::smallTaxonomy();
    rootless.first().parent = QStringLiteral("10239");
    switch (what) {
    case Serve::SmallDump:
        // QFile::copy() does not overwrite. When a test serves the small dump twice, the copy made
        // by the first call stays, and it has the same content.
        QFile::copy(fixtures_.filePath(QStringLiteral("small/taxdmp.zip")), archive);
        break;
    case Serve::ThrottledFiller:
        wz::test::writeFile(archive, wz::test::randomBytes(4'000'000));
        server_->setBytesPerSecond(throttledBytesPerSecond);
        break;
    case Serve::Missing:
        break;
    case Serve::Corrupt:
        wz::test::writeFile(archive, wz::test::randomBytes(5000));
        break;
    case Serve::NoNames:
        wz::test::writeTaxonomyArchive(
            archive, wz::test::smallTaxonomy(), { QStringLiteral("nodes.dmp") });
        break;
    case Serve::NoRoot:
        wz::test::writeTaxonomyArchive(archive, rootless);
        break;
    case Serve::ShortTransfer:
        QFile::copy(fixtures_.filePath(QStringLiteral("small/taxdmp.zip")), archive);
        // The announced size differs by 100 from what is sent, so the transfer ends before the
        // promised size is reached.
        server_->setSizeOffset(100);
        break;
    }
    // QVERIFY returns without a value and cannot be used in this method, so a server that does not
    // start ends the whole program.
    if (!server_->start())
        qFatal("%s", qUtf8Printable(server_->errorString()));
    return Vorlan::App::ncbiTaxonomyUrl(QStringLiteral("ftp://127.0.0.1:%1").arg(server_->port()));
}

QString TestBuildNcbiPiechartAsyncTask::idsFile(const QByteArray& content) const
{
    const QString fileName = data_->filePath(QStringLiteral("ids.txt"));
    wz::test::writeFile(fileName, content);
    return fileName;
}

// A first New: it downloads and builds the taxonomy, then the chart.
void TestBuildNcbiPiechartAsyncTask::buildTaxonomyAndChart()
{
    // A failed check returns from this helper alone. Callers ask QTest::currentTestFailed() and
    // stop, or they would go on without the files.
    auto first = makeTask(serve(Serve::SmallDump));
    first->start();
    QVERIFY(wz::test::waitForThreadEnd(*first));
    QCOMPARE(first->getState(), int(wz::AsyncTask::Running));
}

// No staged file in the data folder, and nothing of the download or the unpacking in the
// temporary folder.
void TestBuildNcbiPiechartAsyncTask::checkNoRunLeftovers() const
{
    // An entry other than the ontology, the chart and the ids is a leftover, and its name becomes
    // the failure text. A test that puts further files into the folder must remove them before
    // calling this.
    for (const QString& entry : wz::test::folderEntries(data_->path()))
        QVERIFY2(entry == ontologyName || entry == targetName || entry == QLatin1String("ids.txt"),
            qPrintable(entry));
    QCOMPARE(wz::test::folderEntries(QDir::tempPath()), tempEntriesBefore_);
}

void TestBuildNcbiPiechartAsyncTask::firstRunDownloadsBuildsTaxonomyAndChart()
{
    auto task = makeTask(serve(Serve::SmallDump));
    Recorder recorder(*task);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QCOMPARE(task->getState(), int(wz::AsyncTask::Running));
    QCOMPARE(task->getErrorMessage(), QString());
    QVERIFY(task->hasDownloaded());
    // Destroyed first, so that what is read below is what the run leaves behind for good.
    task.reset();

    const Qel::Ontology::Ontology taxonomy(data_->filePath(ontologyName));
    QCOMPARE(taxonomy.getNodeNumber(), wz::test::smallTaxonomy().size());
    QVERIFY(!taxonomy.isCounted());
    const wz::test::ChartContents chart = wz::test::readChart(data_->filePath(targetName));
    QVERIFY(chart.counted);
    // Eukaryota and Homo sapiens hold no count and are trimmed.
    QCOMPARE(chart.nodes, 6);
    QCOMPARE(chart.rootName, QStringLiteral("root"));
    QCOMPARE(chart.topLevelNames, QStringList({ "cellular organisms", "Viruses" }));
    // 562 occurs twice and 10239 once in the default ids: the root, 1, adds up to 3, and 2, which
    // lies above 562, to 2.
    QCOMPARE(chart.accumCounts.value("1"), qint64(3));
    QCOMPARE(chart.accumCounts.value("2"), qint64(2));

    const QString taxonomyFile = data_->filePath(ontologyName);
    const QString ids = data_->filePath(QStringLiteral("ids.txt"));
    // The run opens with a report that has no message yet, which comes before the plan.
    QCOMPARE(recorder.level(0), QStringList("0/8 ") + newTaxonomyPlan());

    const QStringList levelOne = recorder.messages(1);
    // "Inserting nodes..." counts twice because other messages lie between: the first belongs to
    // the taxonomy's build, the second to the chart's.
    QCOMPARE(levelOne.size(), 8);
    QCOMPARE(levelOne[0], QStringLiteral("Downloading database..."));
    QVERIFY2(levelOne[1].startsWith("Reading file ") && levelOne[1].endsWith("nodes.dmp"),
        qPrintable(levelOne[1]));
    QVERIFY2(levelOne[2].startsWith("Reading file ") && levelOne[2].endsWith("names.dmp"),
        qPrintable(levelOne[2]));
    QCOMPARE(levelOne[3], QStringLiteral("Inserting nodes..."));
    QCOMPARE(levelOne[4], QStringLiteral("Reading file ") + taxonomyFile);
    QCOMPARE(levelOne[5], QStringLiteral("Reading file ") + ids);
    QCOMPARE(levelOne[6], QStringLiteral("Counting nodes..."));
    QCOMPARE(levelOne[7], QStringLiteral("Inserting nodes..."));
    // The download reported its end with the archive's size on level 1.
    const qint64 archiveSize = QFileInfo(served_->filePath(wz::test::archivePath())).size();
    bool downloadEnd = false;
    // messages() drops the numbers, so the raw reports are searched. The small archive's size is
    // expected unscaled.
    for (const Report& report : recorder.reports)
        downloadEnd |= report.level == 1 && report.message == levelOne[0]
            && report.max == archiveSize && report.value == archiveSize;
    QVERIFY(downloadEnd);
    checkNoRunLeftovers();
}

// The taxonomy stands, so nothing is fetched: the address is a closed port.
void TestBuildNcbiPiechartAsyncTask::laterRunUsesTheTaxonomyWithoutNetwork()
{
    {
        auto first = makeTask(serve(Serve::SmallDump));
        first->start();
        QVERIFY(wz::test::waitForThreadEnd(*first));
        QCOMPARE(first->getState(), int(wz::AsyncTask::Running));
    }
    server_.reset();
    const QString taxonomy = data_->filePath(ontologyName);
    const QByteArray before = hashOf(taxonomy);
    // The time catches a rewrite with the same bytes, which the hash cannot.
    const QDateTime modified = QFileInfo(taxonomy).lastModified();

    // A download attempt would be refused and the task would fail, so the state checked below
    // shows that none was made.
    auto task = makeTask(Vorlan::App::ncbiTaxonomyUrl(
        QStringLiteral("ftp://127.0.0.1:%1").arg(FtpServer::closedPort())));
    Recorder recorder(*task);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QCOMPARE(task->getState(), int(wz::AsyncTask::Running));
    QVERIFY(!task->hasDownloaded());
    task.reset();

    // With no taxonomy to build, the scale has 4 steps instead of 8, and the download and ontology
    // stages are missing.
    const QStringList expected { "0/4 ", "0/4 Building piechart...", "1/4 Building piechart...",
        "2/4 Building piechart...", "3/4 Building piechart...", "3/4 Piechart builded",
        "1/1 Piechart builded" };
    QCOMPARE(recorder.level(0), expected);
    QVERIFY(!recorder.messages(1).contains("Downloading database..."));
    QCOMPARE(hashOf(taxonomy), before);
    QCOMPARE(QFileInfo(taxonomy).lastModified(), modified);
    QCOMPARE(wz::test::readChart(data_->filePath(targetName)).nodes, 6);
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::refusedTaxonomyIsRebuilt_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("left by a crash") << "crash";
    // Opening it blocked the build for ever.
    QTest::newRow("fifo") << "fifo";
    // The two below open and give their summary; the first fails SQLite's check, the second
    // only its replay.
    QTest::newRow("a zeroed page") << "zeroed page";
    // The damage in this row is the SQL statement itself, which the test executes. It sets
    // 2147483648, one more than an int can hold.
    QTest::newRow("a row claiming 2^31 children") << hugeChildCount;
}

// A file that is no taxonomy, or a damaged one, is downloaded and built again, and the
// chart is made from the new one.
void TestBuildNcbiPiechartAsyncTask::refusedTaxonomyIsRebuilt()
{
    QFETCH(QString, damage);
    const QString taxonomy = data_->filePath(ontologyName);
    const QString chart = data_->filePath(targetName);
    // The first two cases put something that is no ontology in its place. The others damage a real
    // one, which an earlier run has to build first.
    if (damage == QLatin1String("crash")) {
        wz::test::writeFile(taxonomy, "half of an ontology");
    } else if (damage == QLatin1String("fifo")) {
        if (!wz::test::makeFifo(taxonomy))
            QSKIP("the temporary folder takes no FIFO");
    } else {
        buildTaxonomyAndChart();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(damage == QLatin1String("zeroed page")
                ? wz::test::FileRows::zeroRootPage(taxonomy, QStringLiteral("nodes"))
                : wz::test::FileRows::execute(taxonomy, { damage }));
        // So that the chart found at the end is this run's.
        QVERIFY(QFile::remove(chart));
    }
    auto task = makeTask(serve(Serve::SmallDump));
    Recorder recorder(*task);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QCOMPARE(task->getState(), int(wz::AsyncTask::Running));
    QCOMPARE(task->getErrorMessage(), QString());
    QVERIFY(task->hasDownloaded());
    const QStringList plan = newTaxonomyPlan();
    const QStringList shown = recorder.level(0);
    // Damage noticed as late as the replay means that reports of a first attempt come before the
    // plan, so just the tail is compared. The plan has 12 entries: with 15 shown, the comparison
    // starts at index 3.
    QCOMPARE(shown.mid(shown.size() - plan.size()), plan);
    task.reset();

    const Qel::Ontology::Ontology rebuilt(taxonomy);
    QCOMPARE(rebuilt.getNodeNumber(), wz::test::smallTaxonomy().size());
    QVERIFY(rebuilt.isIntact());
    QCOMPARE(wz::test::readChart(chart).nodes, 6);
    checkNoRunLeftovers();
}

// The taxonomy is found damaged each time the chart build replays it: it is built again
// once, then the failure is reported, and the chart of the earlier New stays as it was.
void TestBuildNcbiPiechartAsyncTask::taxonomyDamagedAgainIsReported()
{
    buildTaxonomyAndChart();
    if (QTest::currentTestFailed())
        return;
    const QString taxonomy = data_->filePath(ontologyName);
    const QString chart = data_->filePath(targetName);
    const QByteArray chartHash = hashOf(chart);
    auto task = makeTask(serve(Serve::SmallDump));
    const QString replaying = QStringLiteral("Reading file ") + taxonomy;
    QString shownBefore;
    // Changed on the worker and read after its thread has ended, so a plain int will do.
    int replays = 0;
    // On the worker, before the replay opens the file.
    connect(
        task.get(), &BuildNcbiPiechartAsyncTask::progressChanged, this,
        [&](int level, int, int, const QString& message) {
            if (level != 1)
                return;
            // A replay may report this message repeatedly, so it counts once, when the level 1
            // message before it was a different one. At that moment the statement spoils the file
            // about to be read: first the standing taxonomy, then the one rebuilt in its place,
            // which makes 2.
            if (message == replaying && shownBefore != replaying) {
                ++replays;
                wz::test::FileRows::execute(taxonomy, { hugeChildCount });
            }
            shownBefore = message;
        },
        Qt::DirectConnection);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QCOMPARE(replays, 2);
    // True because of the rebuild; the first attempt used the standing taxonomy.
    QVERIFY(task->hasDownloaded());
    QCOMPARE(task->getState(), int(wz::AsyncTask::Failed));
    QCOMPARE(task->getErrorMessage(), QStringLiteral("Pie chart couldn't be generated"));
    task.reset();

    QCOMPARE(hashOf(chart), chartHash);
    // The run's own taxonomy goes with its failure; the next New builds it again.
    QVERIFY(!QFileInfo::exists(taxonomy));
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::chartContents_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QStringList>("topLevel");
    QTest::addColumn<qint64>("rootCount");

    // Blanks separate ids just as line ends do, and the empty line adds nothing: 9606 twice, 562
    // and 10239 make 4. With these three counted no branch is trimmed, which leaves 8 nodes.
    QTest::newRow("ids, one column, every occurrence one")
        << "ids1" << QByteArray("9606\n9606 562\n\n10239\n") << 8
        << QStringList { "cellular organisms", "Viruses" } << qint64(4);
    // 9606 gets 5 + 7 and 562 gets 1, together 13. Viruses has no count and is trimmed, so 7 nodes
    // remain.
    QTest::newRow("ids and counts, adding up per id")
        << "ids2" << QByteArray("9606\t5\n9606\t7\n562\t1\n") << 7
        << QStringList { "cellular organisms" } << qint64(13);
    // The header line is not counted: 10239 twice and 562 once make 3.
    QTest::newRow("MG-taxa table, taxon id in the third field")
        << "mgtaxa" << QByteArray("read\tscore\ttaxid\nr1\t1\t10239\nr2\t1\t10239\nr3\t1\t562\n")
        << 6 << QStringList { "cellular organisms", "Viruses" } << qint64(3);
    // Ids absent from the taxonomy add nothing; the root count of 0 tells the test to expect no
    // new chart.
    QTest::newRow("only unknown ids write no chart")
        << "ids1" << QByteArray("424242\n777\n") << 0 << QStringList() << qint64(0);
}

void TestBuildNcbiPiechartAsyncTask::chartContents()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, nodes);
    QFETCH(QStringList, topLevel);
    QFETCH(qint64, rootCount);

    {
        auto first = makeTask(serve(Serve::SmallDump));
        first->start();
        QVERIFY(wz::test::waitForThreadEnd(*first));
    }
    const QByteArray earlierChart = hashOf(data_->filePath(targetName));
    // An empty address will do, as the taxonomy of the first run stands.
    auto task = makeTask(QUrl());
    // The source given here replaces the one from makeTask(), and idsFile() overwrites the same
    // ids.txt.
    if (kind == QLatin1String("mgtaxa")) {
        auto* source = new Qel::Ontology::SourceMgtaxaText;
        source->fileName = idsFile(content);
        task->setSource(source);
    } else {
        auto* source = new Qel::Ontology::SourceFrequencies;
        source->fileName = idsFile(content);
        source->columns = kind == QLatin1String("ids1") ? 1 : 2;
        task->setSource(source);
    }
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QCOMPARE(task->getState(), int(wz::AsyncTask::Running));
    // A run that counts nothing is no failure: its state is the one of a success, and
    // countedNothing() tells the two apart.
    QCOMPARE(task->countedNothing(), rootCount == 0);
    task.reset();
    if (rootCount == 0) {
        // A chart of nothing is not written: the earlier run's stays as it was.
        QCOMPARE(hashOf(data_->filePath(targetName)), earlierChart);
        return;
    }
    const wz::test::ChartContents chart = wz::test::readChart(data_->filePath(targetName));
    QCOMPARE(chart.nodes, nodes);
    QCOMPARE(chart.topLevelNames, topLevel);
    QCOMPARE(chart.accumCounts.value("1"), rootCount);
}

void TestBuildNcbiPiechartAsyncTask::failures_data()
{
    QTest::addColumn<int>("serve");
    QTest::addColumn<bool>("refusedPort");
    QTest::addColumn<bool>("targetFolderIsFile");
    QTest::addColumn<QString>("message");

    const QString download = QStringLiteral("NCBI data couldn't be downloaded");
    const QString generate = QStringLiteral("Pie chart couldn't be generated");
    QTest::newRow("archive missing on the server")
        << int(Serve::Missing) << false << false << download;
    QTest::newRow("connection refused") << int(Serve::SmallDump) << true << false << download;
    QTest::newRow("transfer shorter than announced")
        << int(Serve::ShortTransfer) << false << false << download;
    QTest::newRow("not a zip archive") << int(Serve::Corrupt) << false << false << download;
    QTest::newRow("archive without names.dmp") << int(Serve::NoNames) << false << false << download;
    // Download and unpacking succeed here; the missing root stops the build that follows, which
    // reports the other message.
    QTest::newRow("taxonomy without a root") << int(Serve::NoRoot) << false << false << generate;
    QTest::newRow("chart folder is a regular file")
        << int(Serve::SmallDump) << false << true << generate;
}

void TestBuildNcbiPiechartAsyncTask::failures()
{
    QFETCH(int, serve);
    QFETCH(bool, refusedPort);
    QFETCH(bool, targetFolderIsFile);
    QFETCH(QString, message);

    // `this->` is needed because the fetched column `serve` hides the method.
    QUrl url = this->serve(Serve(serve));
    // The server runs, but the address now leads to a port where nothing listens.
    if (refusedPort)
        url.setPort(FtpServer::closedPort());
    auto task = makeTask(url);
    const QByteArray earlierChart = "chart of an earlier New";
    // No file can be created below a regular file, so the taxonomy gets built and the chart fails.
    // In the other rows a plain text takes the place of an earlier chart and must survive the
    // failure.
    if (targetFolderIsFile) {
        wz::test::writeFile(data_->filePath(QStringLiteral("plain")), "a file");
        task->setTargetPath(data_->filePath(QStringLiteral("plain/") + targetName));
    } else
        wz::test::writeFile(task->getTargetPath(), earlierChart);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QCOMPARE(task->getState(), int(wz::AsyncTask::Failed));
    QCOMPARE(task->getErrorMessage(), message);
    QCOMPARE(task->getProgress(0).message, message);
    task.reset();
    // This holds for the last row too: a taxonomy that the failed run built itself goes with it.
    QVERIFY(!QFileInfo::exists(data_->filePath(ontologyName)));
    // The chart of an earlier New stays as it was.
    if (targetFolderIsFile)
        QVERIFY(!QFileInfo::exists(data_->filePath(targetName)));
    else
        QCOMPARE(wz::test::readFile(data_->filePath(targetName)), earlierChart);
    // checkNoRunLeftovers() would take it for a leftover. In rows that made no such file the
    // removal just returns false.
    QFile::remove(data_->filePath(QStringLiteral("plain")));
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::cancelInEachStage_data()
{
    QTest::addColumn<int>("serve");
    QTest::addColumn<int>("cancelLevel");
    QTest::addColumn<QString>("cancelOn");
    QTest::addColumn<bool>("transferCut");

    // Level -1 matches no report. With an empty text the cancel follows start() directly; with a
    // text it comes after the thread has ended.
    QTest::newRow("at once after the start")
        << int(Serve::ThrottledFiller) << -1 << QString() << false;
    QTest::newRow("during the download")
        << int(Serve::ThrottledFiller) << 1 << "Downloading database..." << true;
    QTest::newRow("after a complete run that built the taxonomy")
        << int(Serve::SmallDump) << -1 << "after the end" << false;
}

// Whatever the stage, the task ends cancelled without an error and leaves no file of its run.
void TestBuildNcbiPiechartAsyncTask::cancelInEachStage()
{
    QFETCH(int, serve);
    QFETCH(int, cancelLevel);
    QFETCH(QString, cancelOn);
    QFETCH(bool, transferCut);

    auto task = makeTask(this->serve(Serve(serve)), "562\n");
    bool cancelled = false;
    // Several reports may match, but the task is cancelled once.
    auto cancel = [&] {
        if (!cancelled) {
            cancelled = true;
            task->slotSetCancelled();
        }
    };
    connect(task.get(), &BuildNcbiPiechartAsyncTask::progressChanged, this,
        [&](int level, int, int max, const QString& message) {
            // On level 1 a report without a total is passed over, so the cancel comes when the
            // size of the transfer is known.
            if (level == cancelLevel && message == cancelOn && (level == 0 || max > 0))
                cancel();
        });
    task->start();
    if (cancelOn.isEmpty())
        cancel();
    QVERIFY(wz::test::waitForThreadEnd(*task, endTimeoutMs));
    // The run has succeeded and its files are complete. A cancel at this point still turns the
    // state into Cancelled, and both files must be gone once the task is destroyed.
    if (cancelLevel < 0 && !cancelOn.isEmpty()) {
        QCOMPARE(task->getState(), int(wz::AsyncTask::Running));
        cancel();
    }
    QVERIFY(cancelled);
    QCOMPARE(task->getState(), int(wz::AsyncTask::Cancelled));
    QCOMPARE(task->getErrorMessage(), QString());
    QCOMPARE(task->getProgress(0).message, QStringLiteral("Cancelled"));
    task.reset();

    // The abort path: the cancel ended the transfer rather than waiting for all of it.
    if (transferCut)
        QCOMPARE(server_->waitForTransferEnd(), FtpServer::TransferEnd::Cut);
    QVERIFY(!QFileInfo::exists(data_->filePath(targetName)));
    QVERIFY(!QFileInfo::exists(data_->filePath(ontologyName)));
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::cancelWhileAStageIsHeld_data()
{
    QTest::addColumn<bool>("taxonomyBefore");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("stage");

    const QString taxonomy = QStringLiteral("Building ontology...");
    const QString chart = QStringLiteral("Building piechart...");
    QTest::newRow("as the taxonomy's build starts") << false << 0 << taxonomy << taxonomy;
    // The text is matched against the end of a message, since the full one for nodes.dmp has a
    // path in front of the name.
    QTest::newRow("while the taxonomy's nodes are read") << false << 1 << "nodes.dmp" << taxonomy;
    QTest::newRow("as the chart of a standing taxonomy starts") << true << 0 << chart << chart;
    QTest::newRow("while the chart's nodes are counted")
        << true << 1 << "Counting nodes..." << chart;
}

// The thread waits at a report until the cancel has come, so the cancel is known to land in
// that stage: the stage stops there and completes no file, and a taxonomy that stood before
// the run is never touched.
void TestBuildNcbiPiechartAsyncTask::cancelWhileAStageIsHeld()
{
    QFETCH(bool, taxonomyBefore);
    QFETCH(int, level);
    QFETCH(QString, report);
    QFETCH(QString, stage);

    // Stays empty when the taxonomy stands, as the cancelled run then has nothing to download.
    QUrl url;
    if (taxonomyBefore) {
        auto first = makeTask(serve(Serve::SmallDump));
        first->start();
        QVERIFY(wz::test::waitForThreadEnd(*first));
        QCOMPARE(first->getState(), int(wz::AsyncTask::Running));
        first.reset();
    } else
        url = serve(Serve::SmallDump);
    const QString taxonomy = data_->filePath(ontologyName);
    const QByteArray taxonomyHash = taxonomyBefore ? hashOf(taxonomy) : QByteArray();
    // The standing taxonomy's run left a chart: the cancelled run must keep it as it was.
    const QString chart = data_->filePath(targetName);
    const QByteArray chartHash = hashOf(chart);

    auto task = makeTask(url);
    Recorder recorder(*task);
    // Connected before start(), so that no report is missed. If the awaited report does not come,
    // wasHeld() stays false and the test fails there.
    const CancelAtReport hold(*task, level, report);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));

    QVERIFY(hold.wasHeld());
    QCOMPARE(hold.stageAtCancel(), stage);
    QCOMPARE(task->getState(), int(wz::AsyncTask::Cancelled));
    QCOMPARE(task->getErrorMessage(), QString());
    // The stage followed directly by "Cancelled" shows that no later stage was begun.
    const QStringList shown = recorder.messages(0);
    QCOMPARE(shown.mid(shown.size() - 2), QStringList({ stage, QStringLiteral("Cancelled") }));
    // Even before the task removes the files of its run, none was completed.
    QCOMPARE(QFileInfo::exists(chart), taxonomyBefore);
    QCOMPARE(hashOf(chart), chartHash);
    QCOMPARE(QFileInfo::exists(taxonomy), taxonomyBefore);
    // The same files are looked at again after the destructor, which removes what the run made and
    // must keep what stood before.
    task.reset();

    QCOMPARE(QFileInfo::exists(chart), taxonomyBefore);
    QCOMPARE(hashOf(chart), chartHash);

    if (taxonomyBefore)
        QCOMPARE(hashOf(taxonomy), taxonomyHash);
    else
        QVERIFY(!QFileInfo::exists(taxonomy));
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::cancelWhileChartIsWrittenKeepsEarlierChart_data()
{
    QTest::addColumn<bool>("mgtaxa");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("taxon ids") << false << QByteArray("562\n10239\n");
    QTest::newRow("MG-taxa") << true << QByteArray("read\tscore\ttaxid\nr1\t1\t562\n");
}

// The cancel comes on the worker, from the chart builder's own start of writing, so it
// lands while the rows are written: the chart of the earlier run stays as it was.
void TestBuildNcbiPiechartAsyncTask::cancelWhileChartIsWrittenKeepsEarlierChart()
{
    QFETCH(bool, mgtaxa);
    QFETCH(QByteArray, content);
    {
        auto earlier = makeTask(serve(Serve::SmallDump));
        earlier->start();
        QVERIFY(wz::test::waitForThreadEnd(*earlier));
        QCOMPARE(earlier->getState(), int(wz::AsyncTask::Running));
    }
    const QString chart = data_->filePath(targetName);
    const QByteArray chartHash = hashOf(chart);
    const QByteArray taxonomyHash = hashOf(data_->filePath(ontologyName));

    auto task = makeTask(QUrl());
    // Both branches write the content to ids.txt. For taxon ids the source set by makeTask()
    // already points there, so rewriting the file is enough.
    if (mgtaxa) {
        auto* source = new Qel::Ontology::SourceMgtaxaText;
        source->fileName = idsFile(content);
        task->setSource(source);
    } else
        idsFile(content);
    bool cancelled = false;
    connect(
        task.get(), &BuildNcbiPiechartAsyncTask::progressChanged, this,
        [&](int level, int, int, const QString& message) {
            // The taxonomy's build uses this message too, but here the taxonomy stands, so it
            // comes from the chart. The flag is changed on the worker and read after its thread
            // has ended.
            if (!cancelled && level == 1 && message == QLatin1String("Inserting nodes...")) {
                cancelled = true;
                task->slotSetCancelled();
            }
        },
        Qt::DirectConnection);
    task->start();
    QVERIFY(wz::test::waitForThreadEnd(*task));
    QVERIFY(cancelled);
    QCOMPARE(task->getState(), int(wz::AsyncTask::Cancelled));
    task.reset();

    QCOMPARE(hashOf(chart), chartHash);
    QCOMPARE(hashOf(data_->filePath(ontologyName)), taxonomyHash);
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::failedChartWriteKeepsEarlierChart_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("the disk is full") << true;
    QTest::newRow("a file-size limit") << false;
}

// The taxonomy stands, so only the chart is written, and its write fails: on a disk the
// earlier chart fills, or past a file-size limit. The earlier chart stays byte for byte and
// nothing half written is left beside it.
void TestBuildNcbiPiechartAsyncTask::failedChartWriteKeepsEarlierChart()
{
    QFETCH(bool, fullDisk);
    buildTaxonomyAndChart();
    if (QTest::currentTestFailed())
        return;
    QString chart = data_->filePath(targetName);
    std::unique_ptr<wz::test::TmpfsMount> disk;
    if (fullDisk) {
        const QByteArray built = wz::test::readFile(chart);
        // The disk is made just as large as the chart, so the copy leaves no free byte and a new
        // chart finds no room beside it.
        disk = std::make_unique<wz::test::TmpfsMount>(built.size());
        // Where the mount does not succeed the row is skipped rather than failed.
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->errorString()));
        chart = disk->filePath(targetName);
        wz::test::writeFile(chart, built);
        QCOMPARE(disk->bytesAvailable(), qint64(0));
    }
    const QByteArray earlier = wz::test::readFile(chart);
    QVERIFY(!earlier.isEmpty());

    auto task = makeTask(QUrl());
    task->setTargetPath(chart);
    {
        // The limit lasts for this block: it covers the run, but neither the build of the taxonomy
        // before it nor the reading after it.
        std::unique_ptr<wz::test::FileSizeLimit> limit;
        if (!fullDisk)
            limit = std::make_unique<wz::test::FileSizeLimit>(2048);
        task->start();
        QVERIFY(wz::test::waitForThreadEnd(*task));
    }
    QCOMPARE(task->getState(), int(wz::AsyncTask::Failed));
    QCOMPARE(task->getErrorMessage(), QStringLiteral("Pie chart couldn't be generated"));
    task.reset();

    QCOMPARE(wz::test::readFile(chart), earlier);
    // The small disk holds the chart alone; the data folder also has the ontology and the ids. A
    // half-written file would show up as a further entry.
    QCOMPARE(wz::test::folderEntries(QFileInfo(chart).path()),
        fullDisk ? QStringList(targetName) : QStringList({ "ids.txt", ontologyName, targetName }));
    // Its folder is in the temporary folder too.
    disk.reset();
    checkNoRunLeftovers();
}

void TestBuildNcbiPiechartAsyncTask::sourceNeverHandedOverIsDeleted()
{
    // A source that reports its own deletion. The flag belongs to the test and outlives the
    // source, so it can be read afterwards.
    struct Probe : Qel::Ontology::Source {
        explicit Probe(bool& deleted)
            : deleted_(deleted)
        {
        }
        ~Probe() override { deleted_ = true; }
        QString getDescription() const override { return QString(); }
        void read(Qel::Ontology::BuilderSource&) override { }
        bool& deleted_;
    };
    bool deleted = false;
    {
        // The task is not started, so its destructor is what must free the source.
        BuildNcbiPiechartAsyncTask task;
        task.setSource(new Probe(deleted));
    }
    QVERIFY(deleted);
}

void TestBuildNcbiPiechartAsyncTask::largeSizesAreScaledIntoTheIntRange()
{
    BuildNcbiPiechartAsyncTask task;
    // The cast comes before the shift, as 5 << 30 is 5368709120 and does not fit an int.
    const qint64 size = qint64(5) << 30;
    // The total sets the scale and so comes before the position. With half of the size read, the
    // value must be half of the maximum, whatever that maximum is.
    task.slotSourceTotalSize(size);
    task.slotSourceCurrentPos(size / 2);
    const wz::AsyncTask::Progress progress = task.getProgress(1);
    QVERIFY(progress.max > 0);
    QCOMPARE(progress.value, progress.max / 2);
    task.slotDownloadProgress(size, size);
    QCOMPARE(task.getProgress(1).value, task.getProgress(1).max);
    // A total of -1 means the size is unknown: the maximum becomes 0 and the byte count is passed
    // on as it is.
    task.slotDownloadProgress(1000, -1);
    QCOMPARE(task.getProgress(1).max, 0);
    QCOMPARE(task.getProgress(1).value, 1000);
}

WZ_TEST_CORE_MAIN(TestBuildNcbiPiechartAsyncTask)
#include "tst_BuildNcbiPiechartAsyncTask.moc"
