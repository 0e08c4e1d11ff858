// File > New through the real window, for the four input kinds. The test helper fails every
// case on any warning, so a cross-thread complaint of Qt's (an object made or destroyed in
// the wrong thread, a timer or socket used from another thread) fails it too.

#include "viewer/MainWindow.h"

#include "app/MultiProgressWidget.h"
#include "app/Settings.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FtpServer.h"
#include "tests/support/MenuActions.h"
#include "tests/support/TmpfsMount.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_NewFlowSupport.h"
#include "viewer/Browser.h"
#include "viewer/NewPiechartWizard.h"
#include "viewer/View.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Vorlan::Viewer::MainWindow;
using Vorlan::Viewer::NewPiechartWizard;
using wz::test::DialogScript;
using wz::test::FileSizeLimit;
using wz::test::FtpServer;
using wz::test::TmpfsMount;

namespace {

// The waits end as soon as their condition holds, so only a hang costs the full minute.
constexpr int endTimeoutMs = 60000;
// The filler of 4,000,000 bytes takes about 40 seconds at this rate, which leaves time to cancel
// while it is still arriving.
constexpr qint64 throttledBytesPerSecond = 100000;
// Enough taxa that building their ontology takes a while.
constexpr int largeTaxonomyNodes = 300000;

// New leaves files of these two names in the data folder. The checks compare whole folder
// listings, so a renamed or additional file fails them.
const QString ontologyName = QStringLiteral("ncbi.ontology");
const QString targetName = QStringLiteral("target.piechart");

// Shown dialogs are described as class|title|text. The wizard is expected with neither title nor
// text, hence the bare "||" after its class in the comparisons.
constexpr const char* wizardClass = "Vorlan::Viewer::NewPiechartWizard";
const QString progressTitle = QStringLiteral("Generating piechart");

QAction* fileAction(QMainWindow& window, const QString& text)
{
    return wz::test::menuAction(window, QStringLiteral("&File"), text);
}

// Meant for an answer registered for "QMessageBox", as the cast is unchecked. The box must have a
// No button, because button() gives null for one it lacks.
void pressNo(QWidget* box)
{
    static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
}

// Leaves the progress dialog open, so that it goes away only when the task is done with it.
void noAnswer(QWidget*)
{
}

void rejectDialog(QWidget* dialog)
{
    static_cast<QDialog*>(dialog)->reject();
}

// The shared folder may be absent on a machine, so the cases that use a sample check that it
// exists and skip otherwise.
QString sample(const QString& name)
{
    return QStringLiteral(WZ_SHARED_DATA_DIR "/") + name;
}

// Answers the wizard as a user would: kind on the first page, Next, the file (and format),
// for QIIME Next and the column, then Finish.
std::function<void(QWidget*)> answerWizard(
    const QString& kind, const QString& fileName, int column = 0)
{
    // Everything is captured by value: the function runs only when the wizard shows, after the
    // temporaries passed in are gone.
    return [=](QWidget* widget) {
        using Field = NewPiechartWizard::Field;
        auto* wizard = static_cast<QWizard*>(widget);
        const bool taxids = kind.startsWith(QLatin1String("ids"));
        // Both "ids1" and "ids2" are taxon ids and differ only in the format chosen below. A kind
        // that matches none of the names is taken as QIIME.
        const char* input = taxids            ? Field::inputTypeTaxids
            : kind == QLatin1String("mgtaxa") ? Field::inputTypeMgtaxa
            : kind == QLatin1String("krona")  ? Field::inputTypeKrona
                                              : Field::inputTypeQiime;
        const char* file = taxids             ? Field::taxidsSourceFilename
            : kind == QLatin1String("mgtaxa") ? Field::mgtaxaSourceFilename
            : kind == QLatin1String("krona")  ? Field::kronaSourceFilename
                                              : Field::qiimeSourceFilename;
        // The kind is set before next(), so that the page which follows is the one for that kind
        // of file.
        wizard->setField(input, true);
        wizard->next();
        wizard->setField(file, fileName);
        // For "ids1" the format is left as the wizard has it.
        if (kind == QLatin1String("ids2"))
            wizard->setField(Field::taxidsSourceFormatIdcount, true);
        if (kind == QLatin1String("qiime")) {
            wizard->next();
            // Columns count from 0: the row for the ninth sample passes 8.
            wizard->setField(Field::qiimeSourceColumn, column);
        }
        // A click does nothing on a disabled button, so a page that lacks an answer leaves the
        // wizard open, as it would for a user.
        wizard->button(QWizard::FinishButton)->click();
    };
}

// Gives the names below the chart's single root. Without exactly one top-level item the list stays
// empty, so a comparison with expected names fails instead of reading a missing root.
QStringList topLevelLabels(MainWindow& window)
{
    QStringList labels;
    auto* browser = window.findChild<Vorlan::Viewer::Browser*>();
    if (browser->topLevelItemCount() == 1) {
        QTreeWidgetItem* root = browser->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            labels << root->child(i)->text(0);
    }
    labels.sort();
    return labels;
}

// Whether the progress dialog comes to show bytes of the download arriving.
bool waitForDownloadProgress(const QWidget& dialog)
{
    const auto* progress = dialog.findChild<wz::MultiProgressWidget*>();
    // qWaitFor() keeps handling events, so progress still reaches the dialog while the script's
    // answer is running.
    return QTest::qWaitFor(
        [progress] {
            // The level count is tested first, so block 1 is asked for only once there are two
            // levels.
            return progress->getLevelCount() == 2
                && progress->getBlock(1)->getLabel()->text()
                == QLatin1String("Downloading database...")
                && progress->getBlock(1)->getValue() > 0;
        },
        endTimeoutMs);
}

// Closed means all three: no tree, no scene items and a disabled Close. The negation is weaker, as
// one of them failing is enough, so newShowsChart() compares the tree's labels too.
bool isClosed(MainWindow& window)
{
    return window.findChild<Vorlan::Viewer::Browser*>()->topLevelItemCount() == 0
        && window.findChild<Vorlan::Viewer::View*>()->scene()->items().isEmpty()
        && !fileAction(window, QStringLiteral("Close"))->isEnabled();
}

// What New right after a cancel found once its wizard showed.
struct NewAfterCancel {
    // The defaults are the failing answers: if the wizard never shows, taskGone stays false and
    // entries stays empty.
    bool wizardShown = false;
    bool taskGone = false;
    QStringList entries;
};

} // namespace

// Runs File > New on a real window with the dialogs scripted. A typical case serves an archive,
// writes the input, queues the answers, triggers New and waits until no task is left; then it
// checks the dialogs shown, the window and the data folder's listing. Window and folders are new
// for each case, while the fixtures last for the whole run.
class TestNewFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newShowsChart_data();
    void newShowsChart();
    void rejectingProgressCancels_data();
    void rejectingProgressCancels();
    void newWaitsForCancelledTask();
    void destroyingWindowRightAfterCancel();
    void failedBuildIsReported();
    void failedNewKeepsEarlierChart_data();
    void failedNewKeepsEarlierChart();
    void cancelledNewKeepsEarlierChart_data();
    void cancelledNewKeepsEarlierChart();
    void nothingCountedIsReported_data();
    void nothingCountedIsReported();
    void cancelledWizardKeepsOldChart();
    void newMakesTheDataFolder();
    void emptyPathBuildsInOwnDataFolder_data();
    void emptyPathBuildsInOwnDataFolder();

private:
    // SmallDump lets a build succeed, LargeDump leaves time to cancel during the build,
    // ThrottledFiller does so during the download, and Corrupt makes the download fail.
    enum class Serve { SmallDump, LargeDump, ThrottledFiller, Corrupt };
    // The chart's write fails under a file-size limit (Write) or on a full disk.
    enum class Failure { Download, Write, FullDisk };

    void serve(Serve what);
    void buildEarlierChart();
    QAction* newAction() const;
    QString path(const QString& name) const { return data_->filePath(name); }
    bool waitForNoTask() const;
    // Runs New again and rejects its wizard.
    NewAfterCancel newAgain();

    // Archives made once; serve() copies them into the folder of the case at hand.
    QTemporaryDir fixtures_;
    QString startPath_;
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> served_;
    std::unique_ptr<FtpServer> server_;
    // Declared last, so it is destroyed before the server and the folders that its task may still
    // be using.
    std::unique_ptr<MainWindow> window_;
};

void TestNewFlow::initTestCase()
{
    wz::initResources();
    startPath_ = QDir::currentPath();
    QVERIFY(fixtures_.isValid());
    QVERIFY(wz::test::writeTaxonomyArchive(
        fixtures_.filePath(QStringLiteral("taxdmp.zip")), wz::test::smallTaxonomy()));
}

void TestNewFlow::init()
{
    // Assigning a new folder deletes the one of the case before. Its window is gone by then, since
    // cleanup() has run.
    data_ = std::make_unique<QTemporaryDir>();
    served_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid() && served_->isValid());
    // Some cases set another path after the window is made and count on New looking the path up
    // when it runs.
    Vorlan::App::Settings::setPath(data_->path());
    window_ = std::make_unique<MainWindow>(nullptr);
    window_->show();
}

void TestNewFlow::cleanup()
{
    // The window goes first: its end waits for a cancelled task, which may still be reading from
    // the server and writing to the data folder.
    window_.reset();
    server_.reset();
    // Otherwise the next case would inherit the address of a server that has ended.
    qunsetenv("VORLAN_TAXONOMY_FTP");
    // Undoes the change of directory made by emptyPathBuildsInOwnDataFolder(), also when that case
    // fails halfway.
    QDir::setCurrent(startPath_);
}

// The window's task takes its address from the environment override when it is made.
void TestNewFlow::serve(Serve what)
{
    server_ = std::make_unique<FtpServer>(served_->path());
    const QString archive = served_->filePath(wz::test::archivePath());
    QDir().mkpath(QFileInfo(archive).absolutePath());
    // QFile::copy() does not replace an existing file, so this counts on a served folder that has
    // no archive yet.
    if (what == Serve::SmallDump)
        QFile::copy(fixtures_.filePath(QStringLiteral("taxdmp.zip")), archive);
    // The test that serves it writes it first.
    if (what == Serve::LargeDump)
        QFile::copy(fixtures_.filePath(QStringLiteral("large/taxdmp.zip")), archive);
    if (what == Serve::Corrupt)
        wz::test::writeFile(archive, wz::test::randomBytes(100'000));
    if (what == Serve::ThrottledFiller) {
        wz::test::writeFile(archive, wz::test::randomBytes(4'000'000));
        server_->setBytesPerSecond(throttledBytesPerSecond);
    }
    // A failed QVERIFY would only return from this helper and let the case run on without a
    // server; qFatal() ends the run.
    if (!server_->start())
        qFatal("%s", qUtf8Printable(server_->errorString()));
    // Set after start(), when the server has its port, and before New is triggered, when the task
    // is made.
    qputenv("VORLAN_TAXONOMY_FTP",
        QByteArray("ftp://127.0.0.1:") + QByteArray::number(server_->port()));
}

// A chart of taxon ids made by New, which downloads and builds the taxonomy too, then
// closed without saving: both files stand for the next New.
void TestNewFlow::buildEarlierChart()
{
    // Leaves input.txt, the server and the environment override behind. A caller writes its own
    // input over the first, and a later New finds the taxonomy already built.
    serve(Serve::SmallDump);
    wz::test::writeFile(path(QStringLiteral("input.txt")), "562\n");
    DialogScript answers;
    answers
        .answer(
            wizardClass, answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, noAnswer);
    newAction()->trigger();
    QVERIFY(waitForNoTask());
    // Queued only now, because the question comes from Close and not from New.
    answers.answer("QMessageBox", QStringLiteral("Save piechart"), pressNo);
    fileAction(*window_, QStringLiteral("Close"))->trigger();
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::folderEntries(data_->path()),
        QStringList({ "input.txt", ontologyName, targetName }));
}

QAction* TestNewFlow::newAction() const
{
    return fileAction(*window_, QStringLiteral("New"));
}

// Holds at once when no task is running, so cases that mix Krona or QIIME with the NCBI kinds can
// call it for all of them.
bool TestNewFlow::waitForNoTask() const
{
    return QTest::qWaitFor([this] { return !window_->hasBuildTask(); }, endTimeoutMs);
}

NewAfterCancel TestNewFlow::newAgain()
{
    NewAfterCancel seen;
    DialogScript again;
    // The task and the folder are looked at while the wizard is open. After trigger() returns it
    // would be too late to tell whether New had waited before showing it.
    again.answer(wizardClass, [&](QWidget* wizard) {
        seen.taskGone = !window_->hasBuildTask();
        seen.entries = wz::test::folderEntries(data_->path());
        rejectDialog(wizard);
    });
    newAction()->trigger();
    // Compares the whole list, so a message or a second dialog beside the wizard counts as a
    // failure too.
    seen.wizardShown
        = again.shownDescriptions() == QStringList(QString::fromLatin1(wizardClass) + "||");
    return seen;
}

void TestNewFlow::newShowsChart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sampleFile");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("topLevel");

    // Sorted: the browser's order is the chart's, by count.
    const QStringList both = { "Viruses", "cellular organisms" };
    QTest::newRow("taxon ids, one column")
        << "ids1" << QByteArray("562\n562\n9606\n10239\n") << QString() << 0 << both;
    // Here 10239 stands on two lines, with counts 10 and 5, so an id that repeats is covered as
    // well.
    QTest::newRow("taxon ids and counts")
        << "ids2" << QByteArray("562\t30\n10239\t10\n10239\t5\n") << QString() << 0 << both;
    // Both reads carry 9606, so a single branch is expected where the rows above have two.
    QTest::newRow("MG-taxa table")
        << "mgtaxa" << QByteArray("read\tscore\ttaxid\nr1\t0.9\t9606\nr2\t0.8\t9606\n") << QString()
        << 0 << QStringList { "cellular organisms" };
    QTest::newRow("real Krona text")
        << "krona" << QByteArray() << "krona/mgnify_cat_classification_krona.tsv" << 0
        << QStringList { "d__Bacteria", "d__Eukaryota", "unclassified" };
    QTest::newRow("real QIIME table, ninth sample")
        << "qiime" << QByteArray() << "qiime/qiime_otu_table_L3.txt" << 8 << QStringList { "Root" };
}

void TestNewFlow::newShowsChart()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, sampleFile);
    QFETCH(int, column);
    QFETCH(QStringList, topLevel);

    QString input = path(QStringLiteral("input.txt"));
    // Rows without a sample file are the NCBI kinds, which need the served taxonomy. Krona and
    // QIIME bring their own tree, so no server is started for them.
    if (sampleFile.isEmpty()) {
        wz::test::writeFile(input, content);
        serve(Serve::SmallDump);
    } else {
        input = sample(sampleFile);
        if (!QFileInfo::exists(input))
            QSKIP("the shared real sample files are not on this machine");
    }
    const bool ncbi = sampleFile.isEmpty();

    DialogScript answers;
    answers.answer(wizardClass, answerWizard(kind, input, column))
        .answerIfShown("QDialog", progressTitle, noAnswer);
    newAction()->trigger();
    // The trigger can return with the task still ending, and the window and files are final only
    // after that.
    QVERIFY(waitForNoTask());

    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QCOMPARE(topLevelLabels(*window_), topLevel);
    QVERIFY(!isClosed(*window_));
    QVERIFY(QFileInfo::exists(path(targetName)));
    // Only the NCBI kinds build a taxonomy; for the others its file must not appear.
    QCOMPARE(QFileInfo::exists(path(ontologyName)), ncbi);
    // As an example of the truncation, a fraction of 0.12345 becomes 1234 and not 1234.5. The
    // lower bound below leaves room for a total loss of up to 99.
    const wz::test::ChartContents chart = wz::test::readChart(path(targetName));
    // The window reads QIIME fractions at a scale of 10000; truncation takes a little.
    if (kind == QLatin1String("qiime"))
        QVERIFY2(chart.rootCount > 9900 && chart.rootCount <= 10000,
            qPrintable(QString::number(chart.rootCount)));
    QStringList entries = wz::test::folderEntries(data_->path());
    // Only the inline rows put an input into the data folder, so it is taken out before the
    // listings are compared.
    entries.removeAll(QStringLiteral("input.txt"));
    QCOMPARE(entries, ncbi ? QStringList({ ontologyName, targetName }) : QStringList(targetName));

    // A new chart is modified: closing it asks to save.
    DialogScript close;
    close.answer("QMessageBox", QStringLiteral("Save piechart"), pressNo);
    fileAction(*window_, QStringLiteral("Close"))->trigger();
    // answer() alone would not tell how often the question came; it must be asked exactly once.
    QCOMPARE(close.shown().size(), 1);
    QVERIFY2(close.unexpected().isEmpty(), qPrintable(close.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
}

void TestNewFlow::rejectingProgressCancels_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("closing the dialog's window") << false;
}

// The dialog closes at once and leaves the window closed with no message; New right after it
// waits until the cancelled task has ended and removed its files, then opens the wizard.
void TestNewFlow::rejectingProgressCancels()
{
    QFETCH(bool, escape);
    // The archive takes far longer to arrive than the dialog takes to close, so the task is still
    // busy when it is cancelled.
    serve(Serve::ThrottledFiller);
    wz::test::writeFile(path(QStringLiteral("input.txt")), "562\n");

    DialogScript answers;
    answers
        .answer(
            wizardClass, answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, [escape](QWidget* dialog) {
            // QDialog turns both the Escape key and a close of its window into a reject, so the
            // two rows must end alike.
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
    newAction()->trigger();
    // answerIfShown() accepts a dialog that never appears, so the list is compared to be sure that
    // the progress dialog was there to reject.
    QCOMPARE(answers.shownDescriptions(),
        QStringList({ QString::fromLatin1(wizardClass) + "||", "QDialog|" + progressTitle + "|" }));
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
    // Without a task still ending at this point, the New below would have nothing to wait for and
    // would prove nothing.
    QVERIFY(window_->hasBuildTask());

    const NewAfterCancel next = newAgain();
    QVERIFY(next.wizardShown);
    QVERIFY(next.taskGone);
    // The input alone is left: the part of the archive that had arrived is gone before the wizard
    // opens.
    QCOMPARE(next.entries, QStringList(QStringLiteral("input.txt")));
    QVERIFY(!QApplication::overrideCursor());
}

// A cancel while the taxonomy is built lets that build run on for a while. New then waits
// with a busy cursor instead of doing nothing, and the click is not lost.
void TestNewFlow::newWaitsForCancelledTask()
{
    QString largeArchive;
    // Must come before serve(), which copies the large archive from this folder.
    QVERIFY(wz::test::writeSyntheticArchive(
        fixtures_.filePath(QStringLiteral("large")), largeTaxonomyNodes, &largeArchive));
    serve(Serve::LargeDump);
    wz::test::writeFile(path(QStringLiteral("input.txt")), "562\n");
    bool building = false;
    DialogScript answers;
    answers
        .answer(
            wizardClass, answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answer("QDialog", progressTitle, [&building](QWidget* dialog) {
            auto* progress = dialog->findChild<wz::MultiProgressWidget*>();
            // Escape is held back until the first block names the build, so the cancel falls into
            // that phase and not into the download.
            building = QTest::qWaitFor(
                [progress] {
                    return progress->getBlock(0)->getLabel()->text()
                        == QLatin1String("Building ontology...");
                },
                endTimeoutMs);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    newAction()->trigger();
    // The progress dialog is queued with answer() and not answerIfShown(), so isComplete() demands
    // that it was shown.
    QVERIFY2(answers.isComplete(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(building);
    QVERIFY(window_->hasBuildTask());

    bool waitedForTask = false;
    // Starts as a shape other than the expected one, so a cursor that was never set fails the
    // comparison.
    Qt::CursorShape cursorWhileWaiting = Qt::ArrowCursor;
    // The timer fires when events are next handled, which is inside New's wait. There it must find
    // the task still running and the busy cursor set. Had New not waited, it would fire no earlier
    // than in the wizard, after the task.
    QTimer::singleShot(0, this, [&] {
        waitedForTask = window_->hasBuildTask();
        if (QApplication::overrideCursor())
            cursorWhileWaiting = QApplication::overrideCursor()->shape();
    });
    const NewAfterCancel next = newAgain();
    QVERIFY(next.wizardShown);
    QVERIFY(waitedForTask);
    QCOMPARE(cursorWhileWaiting, Qt::WaitCursor);
    QVERIFY(next.taskGone);
    QCOMPARE(next.entries, QStringList(QStringLiteral("input.txt")));
    // The busy cursor has to be taken off again once the wait is over.
    QVERIFY(!QApplication::overrideCursor());
}

// The download's end reaches the worker without the user-interface thread, so the window's
// wait for the cancelled task ends, and it ends by cutting the transfer short.
void TestNewFlow::destroyingWindowRightAfterCancel()
{
    serve(Serve::ThrottledFiller);
    wz::test::writeFile(path(QStringLiteral("input.txt")), "562\n");
    bool downloading = false;
    DialogScript answers;
    answers
        .answer(
            wizardClass, answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, [&downloading](QWidget* dialog) {
            // Waits for bytes to arrive first, so that there is a running transfer to cut.
            downloading = waitForDownloadProgress(*dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    newAction()->trigger();
    // The wizard and the progress dialog, with no message after the cancel.
    QCOMPARE(answers.shown().size(), 2);
    QVERIFY(downloading);
    QVERIFY(window_->hasBuildTask());
    // Destroying the window has to end the task too, because the server and the folder are checked
    // right after it.
    window_.reset();
    // The filler would need about 40 seconds to arrive in full, so a transfer that was left to
    // finish would not count as Cut.
    QCOMPARE(server_->waitForTransferEnd(), FtpServer::TransferEnd::Cut);
    QCOMPARE(wz::test::folderEntries(data_->path()), QStringList(QStringLiteral("input.txt")));
}

// The archive that arrives is no zip archive: the download does not count.
void TestNewFlow::failedBuildIsReported()
{
    serve(Serve::Corrupt);
    wz::test::writeFile(path(QStringLiteral("input.txt")), "562\n");
    DialogScript answers;
    answers
        .answer(
            wizardClass, answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, noAnswer)
        .pressButton(QMessageBox::Ok);
    newAction()->trigger();
    QVERIFY(waitForNoTask());
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    // The message is the last dialog, after the wizard and, if it showed, the progress dialog.
    QCOMPARE(answers.shown().last().description(),
        QStringLiteral(
            "QMessageBox|Problem creating new pie chart|NCBI data couldn't be downloaded"));
    QCOMPARE(answers.shown().last().icon, QMessageBox::Critical);
    QVERIFY(isClosed(*window_));
    // Neither the archive that was refused nor a started taxonomy may stay behind.
    QCOMPARE(wz::test::folderEntries(data_->path()), QStringList(QStringLiteral("input.txt")));
}

void TestNewFlow::failedNewKeepsEarlierChart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sampleFile");
    // Failure is passed as a plain int and turned back with Failure(failure) in the test.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");

    const QByteArray ids = "562\n10239\n";
    const QByteArray mgtaxa = "read\tscore\ttaxid\nr1\t0.9\t562\n";
    // The expected messages are written as title|text. The NCBI kinds and the kinds that bring
    // their own tree report a failed write under different titles.
    const QString ncbi = QStringLiteral("Problem creating new pie chart|");
    const QString download = ncbi + QStringLiteral("NCBI data couldn't be downloaded");
    const QString generate = ncbi + QStringLiteral("Pie chart couldn't be generated");
    const QString ownTree
        = QStringLiteral("Problem opening piechart|Piechart couldn't be generated");
    const QByteArray krona = "3\tBacteria\tFirmicutes\n2\tArchaea\n";
    const QByteArray qiime = "Taxon\tS1\nRoot;k__Bacteria\t0.6\nRoot;k__Archaea\t0.4\n";
    QTest::newRow("taxon ids, the download fails")
        << "ids1" << ids << QString() << int(Failure::Download) << download;
    QTest::newRow("MG-taxa, the download fails")
        << "mgtaxa" << mgtaxa << QString() << int(Failure::Download) << download;
    QTest::newRow("taxon ids, the chart's write fails")
        << "ids1" << ids << QString() << int(Failure::Write) << generate;
    QTest::newRow("MG-taxa, the chart's write fails")
        << "mgtaxa" << mgtaxa << QString() << int(Failure::Write) << generate;
    QTest::newRow("Krona, the write fails")
        << "krona" << krona << QString() << int(Failure::Write) << ownTree;
    QTest::newRow("Krona, the disk is full")
        << "krona" << krona << QString() << int(Failure::FullDisk) << ownTree;
    QTest::newRow("real Krona text, the write fails")
        << "krona" << QByteArray() << "krona/ERR4334351_SILVA-SSU.txt" << int(Failure::Write)
        << ownTree;
    QTest::newRow("QIIME, the write fails")
        << "qiime" << qiime << QString() << int(Failure::Write) << ownTree;
    QTest::newRow("QIIME, the disk is full")
        << "qiime" << qiime << QString() << int(Failure::FullDisk) << ownTree;
}

// The chart of an earlier New stays byte for byte, and nothing half written is left beside
// it. The write fails under a file-size limit, or on a data folder whose disk the earlier
// chart fills; with taxon ids or MG-taxa the taxonomy of the earlier New stands, so only the
// chart is written.
void TestNewFlow::failedNewKeepsEarlierChart()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, sampleFile);
    QFETCH(int, failure);
    QFETCH(QString, message);

    QString input = path(QStringLiteral("input.txt"));
    if (!sampleFile.isEmpty()) {
        input = sample(sampleFile);
        if (!QFileInfo::exists(input))
            QSKIP("the shared real sample files are not on this machine");
    }
    const bool ncbi = kind != QLatin1String("krona") && kind != QLatin1String("qiime");
    // Only the write failures of the NCBI kinds start from a real earlier New. With a download
    // failure no taxonomy may stand, or New would have no need to download.
    const bool taxonomyStands = ncbi && Failure(failure) == Failure::Write;
    QString folder = data_->path();
    std::unique_ptr<TmpfsMount> disk;
    const QByteArray ownEarlier = "the chart of an earlier New";
    if (Failure(failure) == Failure::FullDisk) {
        // tmpfs hands out whole pages, so the 27 bytes of the earlier chart take up the page that
        // a disk of that size has. The check of bytesAvailable() below confirms that nothing is
        // free.
        disk = std::make_unique<TmpfsMount>(ownEarlier.size());
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->errorString()));
        folder = disk->path();
        Vorlan::App::Settings::setPath(folder);
    }
    const QString chart = QDir(folder).filePath(targetName);
    if (taxonomyStands)
        buildEarlierChart();
    else
        wz::test::writeFile(chart, ownEarlier);
    // A failed check inside buildEarlierChart() returns only from that method, so the case has to
    // stop itself here.
    if (QTest::currentTestFailed())
        return;
    if (disk)
        QCOMPARE(disk->bytesAvailable(), qint64(0));
    if (Failure(failure) == Failure::Download)
        serve(Serve::Corrupt);
    // The input goes to the case's own folder even when the chart's folder is the full disk, where
    // it would find no room. It also replaces the input left by buildEarlierChart().
    if (sampleFile.isEmpty())
        wz::test::writeFile(input, content);
    const QByteArray earlier = wz::test::readFile(chart);

    DialogScript answers;
    answers.answer(wizardClass, answerWizard(kind, input))
        .answerIfShown("QDialog", progressTitle, noAnswer)
        .pressButton(QMessageBox::Ok);
    {
        // The scope keeps the limit to New and its task; the earlier chart is already written by
        // then. The 2048 bytes must stay below the size of the smallest chart built here, or the
        // write would succeed.
        std::unique_ptr<FileSizeLimit> limit;
        if (Failure(failure) == Failure::Write)
            limit = std::make_unique<FileSizeLimit>(2048);
        newAction()->trigger();
        QVERIFY(waitForNoTask());
    }
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QCOMPARE(answers.shownDescriptions().last(), QStringLiteral("QMessageBox|") + message);
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::readFile(chart), earlier);
    // The full listing shows whether a temporary file was left next to the chart.
    QStringList entries = wz::test::folderEntries(folder);
    entries.removeAll(QStringLiteral("input.txt"));
    QCOMPARE(entries,
        taxonomyStands ? QStringList({ ontologyName, targetName }) : QStringList(targetName));
}

void TestNewFlow::cancelledNewKeepsEarlierChart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("taxon ids") << "ids1" << QByteArray("562\n");
    QTest::newRow("MG-taxa") << "mgtaxa" << QByteArray("read\tscore\ttaxid\nr1\t0.9\t562\n");
}

// Cancelled during the download; the task's own test cancels while the chart is written.
void TestNewFlow::cancelledNewKeepsEarlierChart()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    serve(Serve::ThrottledFiller);
    // Plain text will do for the earlier chart, as only its bytes are compared afterwards.
    const QByteArray earlier = "the chart of an earlier New";
    wz::test::writeFile(path(targetName), earlier);
    wz::test::writeFile(path(QStringLiteral("input.txt")), content);

    DialogScript answers;
    answers.answer(wizardClass, answerWizard(kind, path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle,
            [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    newAction()->trigger();
    QVERIFY(waitForNoTask());
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::readFile(path(targetName)), earlier);
    QCOMPARE(wz::test::folderEntries(data_->path()), QStringList({ "input.txt", targetName }));
}

void TestNewFlow::nothingCountedIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kindName");

    // Fractions are not rounded to a count: even the line with 2.25 must give none.
    QTest::newRow("Krona text with fractional magnitudes")
        << "krona" << QByteArray("0.5\tBacteria\n2.25\tArchaea\tEuryarchaeota\n") << "a Krona file";
    // The first field of a Krona line is its magnitude; here it holds a heading or a name, so
    // neither line counts.
    QTest::newRow("QIIME table read as Krona text")
        << "krona" << QByteArray("#OTU ID\tS1\nk__Bacteria;p__Firmicutes\t0.5\n") << "a Krona file";
    QTest::newRow("QIIME table with a header and no rows")
        << "qiime" << QByteArray("#OTU ID\tS1\tS2\n") << "a QIIME file";
    QTest::newRow("Krona text read as taxon ids")
        << "ids1" << QByteArray("Bacteria\tFirmicutes\nArchaea\n") << "a list of NCBI taxon ids";
    // These lines are well formed, unlike the row above: the ids are numbers that the small
    // taxonomy lacks.
    QTest::newRow("taxon ids the taxonomy does not hold")
        << "ids2" << QByteArray("424242\t5\n777\t1\n") << "a list of NCBI taxon ids";
    QTest::newRow("MG-taxa table with a header and no rows")
        << "mgtaxa" << QByteArray("read\tscore\ttaxid\n") << "an MgTaxa file";
}

// An empty chart would pass for a result: the window warns, naming the file and the kind,
// and shows no chart; no chart file is left for a later Open.
void TestNewFlow::nothingCountedIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, kindName);

    const bool ncbi = kind != QLatin1String("krona") && kind != QLatin1String("qiime");
    if (ncbi)
        serve(Serve::SmallDump);
    const QString input = path(QStringLiteral("input.txt"));
    wz::test::writeFile(input, content);
    // A chart of nothing must not replace the one an earlier New left.
    const QByteArray earlierChart("an earlier chart");
    wz::test::writeFile(path(targetName), earlierChart);
    DialogScript answers;
    answers.answer(wizardClass, answerWizard(kind, input))
        .answerIfShown("QDialog", progressTitle, noAnswer)
        .pressButton(QMessageBox::Ok);
    newAction()->trigger();
    QVERIFY(waitForNoTask());

    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    // Path and kind go in through a single arg() call, so a "%2" inside the path would not be
    // replaced.
    QCOMPARE(answers.shown().last().description(),
        QStringLiteral("QMessageBox|Problem creating new pie chart|No line of %1 gave a count "
                       "when read as %2, so there is no chart to show.")
            .arg(QDir::toNativeSeparators(input), kindName));
    QCOMPARE(answers.shown().last().icon, QMessageBox::Warning);
    QVERIFY(isClosed(*window_));
    // The taxonomy was built without a fault and stays for the next New; only the empty chart is
    // dropped.
    const QStringList left = ncbi ? QStringList({ "input.txt", ontologyName, targetName })
                                  : QStringList({ "input.txt", targetName });
    QCOMPARE(wz::test::folderEntries(data_->path()), left);
    QCOMPARE(wz::test::readFile(path(targetName)), earlierChart);
}

void TestNewFlow::cancelledWizardKeepsOldChart()
{
    const QString krona = sample(QStringLiteral("krona/mgnify_cat_classification_krona.tsv"));
    if (!QFileInfo::exists(krona))
        QSKIP("the shared real sample files are not on this machine");
    {
        DialogScript first;
        // No progress dialog is scripted and no task is waited for: the Krona chart is finished
        // when trigger() returns.
        first.answer(wizardClass, answerWizard("krona", krona));
        newAction()->trigger();
        QVERIFY2(first.unexpected().isEmpty(), qPrintable(first.unexpected().join('\n')));
    }
    const QByteArray chart = wz::test::readFile(path(targetName));

    DialogScript second;
    // New asks about the unsaved chart and closes it before the wizard opens. Rejecting the wizard
    // therefore leaves an empty window, while the chart's file stays as it was.
    second.answer("QMessageBox", QStringLiteral("Save piechart"), pressNo)
        .answer(wizardClass, rejectDialog);
    newAction()->trigger();
    QCOMPARE(second.shown().size(), 2);
    QVERIFY2(second.unexpected().isEmpty(), qPrintable(second.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::readFile(path(targetName)), chart);
}

// The builds make the data folder they write into.
void TestNewFlow::newMakesTheDataFolder()
{
    // Three levels are missing, so making just the last folder would not be enough. The input lies
    // outside, in the folder that exists.
    const QString folder = path(QStringLiteral("not/made/yet"));
    Vorlan::App::Settings::setPath(folder);
    wz::test::writeFile(path(QStringLiteral("input.txt")), "3\tBacteria\tFirmicutes\n2\tArchaea\n");
    DialogScript answers;
    answers.answer(
        wizardClass, answerWizard(QStringLiteral("krona"), path(QStringLiteral("input.txt"))));
    newAction()->trigger();
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QCOMPARE(topLevelLabels(*window_), QStringList({ "Archaea", "Bacteria" }));
    QCOMPARE(wz::test::folderEntries(folder), QStringList(targetName));
}

void TestNewFlow::emptyPathBuildsInOwnDataFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("Krona text") << "krona" << QByteArray("5\tBacteria\n")
                                << QStringList(targetName);
    QTest::newRow("taxon ids") << "ids1" << QByteArray("562\n")
                               << QStringList({ ontologyName, targetName });
}

// The first-start setting is empty: the working files go to the program's own data folder,
// made then, and never into the folder the program was started from.
void TestNewFlow::emptyPathBuildsInOwnDataFolder()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, files);

    const QString ownFolder = Vorlan::App::Settings::getDefaultPath();
    // Also succeeds when the folder does not exist, so the case starts without it either way.
    QVERIFY(QDir(ownFolder).removeRecursively());
    QTemporaryDir startFolder;
    // The process moves into an empty folder, where a file written to a relative path would show
    // up in the listing below.
    QVERIFY(startFolder.isValid() && QDir::setCurrent(startFolder.path()));
    Vorlan::App::Settings::setPath(QString());
    if (kind != QLatin1String("krona"))
        serve(Serve::SmallDump);
    // path() still points into the case's own folder, so the input turns up in neither of the two
    // listings.
    const QString input = path(QStringLiteral("input.txt"));
    wz::test::writeFile(input, content);

    DialogScript answers;
    answers.answer(wizardClass, answerWizard(kind, input))
        .answerIfShown("QDialog", progressTitle, noAnswer);
    newAction()->trigger();
    QVERIFY(waitForNoTask());

    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(!isClosed(*window_));
    // An empty path must not be taken as the current directory, so nothing may have been written
    // here.
    QCOMPARE(wz::test::folderEntries(startFolder.path()), QStringList());
    QCOMPARE(wz::test::folderEntries(ownFolder), files);
}

WZ_TEST_MAIN(TestNewFlow)
#include "tst_NewFlow.moc"
