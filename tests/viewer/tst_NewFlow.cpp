// File > New through the real window, for the four input kinds. The test helper fails every
// case on any warning, so a cross-thread complaint of Qt's (an object made or destroyed in
// the wrong thread, a timer or socket used from another thread) fails it too.

#include "viewer/MainWindow.h"

#include "app/MultiProgressWidget.h"
#include "app/Settings.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FtpServer.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_NewFlowSupport.h"
#include "viewer/Browser.h"
#include "viewer/NewPiechartWizard.h"
#include "viewer/View.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Vorlan::Viewer::MainWindow;
using Vorlan::Viewer::NewPiechartWizard;
using wz::test::DialogScript;
using wz::test::FileSizeLimit;
using wz::test::FtpServer;

namespace {

constexpr int endTimeoutMs = 60000;
constexpr qint64 throttledBytesPerSecond = 100000;

const QString ontologyName = QStringLiteral("ncbi.ontology");
const QString targetName = QStringLiteral("target.piechart");

const QString wizardClass = QStringLiteral("Vorlan::Viewer::NewPiechartWizard");
const QString progressTitle = QStringLiteral("Generating piechart");

// The action of that text in the "&File" menu.
QAction* fileAction(QMainWindow& window, const QString& text)
{
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() != QLatin1String("&File"))
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    qFatal("no File action %s", qUtf8Printable(text));
}

void pressOk(QWidget* box)
{
    static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
}

void noAnswer(QWidget*)
{
}

void rejectDialog(QWidget* dialog)
{
    static_cast<QDialog*>(dialog)->reject();
}

QString sample(const QString& name)
{
    return QStringLiteral(WZ_SHARED_DATA_DIR "/") + name;
}

// Answers the wizard as a user would: kind on the first page, Next, the file (and format),
// for QIIME Next and the column, then Finish.
std::function<void(QWidget*)> answerWizard(
    const QString& kind, const QString& fileName, int column = 0)
{
    return [=](QWidget* widget) {
        using Field = NewPiechartWizard::Field;
        auto* wizard = static_cast<QWizard*>(widget);
        const bool taxids = kind.startsWith(QLatin1String("ids"));
        const char* input = taxids            ? Field::inputTypeTaxids
            : kind == QLatin1String("mgtaxa") ? Field::inputTypeMgtaxa
            : kind == QLatin1String("krona")  ? Field::inputTypeKrona
                                              : Field::inputTypeQiime;
        const char* file = taxids             ? Field::taxidsSourceFilename
            : kind == QLatin1String("mgtaxa") ? Field::mgtaxaSourceFilename
            : kind == QLatin1String("krona")  ? Field::kronaSourceFilename
                                              : Field::qiimeSourceFilename;
        wizard->setField(input, true);
        wizard->next();
        wizard->setField(file, fileName);
        if (kind == QLatin1String("ids2"))
            wizard->setField(Field::taxidsSourceFormatIdcount, true);
        if (kind == QLatin1String("qiime")) {
            wizard->next();
            wizard->setField(Field::qiimeSourceColumn, column);
        }
        wizard->button(QWizard::FinishButton)->click();
    };
}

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
    return QTest::qWaitFor(
        [progress] {
            return progress->getLevelCount() == 2
                && progress->getBlock(1)->getLabel()->text()
                == QLatin1String("Downloading database...")
                && progress->getBlock(1)->getValue() > 0;
        },
        endTimeoutMs);
}

bool isClosed(MainWindow& window)
{
    return window.findChild<Vorlan::Viewer::Browser*>()->topLevelItemCount() == 0
        && window.findChild<Vorlan::Viewer::View*>()->scene()->items().isEmpty()
        && !fileAction(window, QStringLiteral("Close"))->isEnabled();
}

} // namespace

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
    void destroyingWindowRightAfterCancel();
    void failedBuildIsReported();
    void failedOwnTreeBuildLeavesNoChart();
    void cancelledWizardKeepsOldChart();

private:
    enum class Serve { SmallDump, ThrottledFiller, Corrupt };

    void serve(Serve what);
    QAction* newAction() const;
    QString path(const QString& name) const { return data_->filePath(name); }
    bool waitForNoTask() const;

    QTemporaryDir fixtures_;
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> served_;
    std::unique_ptr<FtpServer> server_;
    std::unique_ptr<MainWindow> window_;
};

void TestNewFlow::initTestCase()
{
    wz::initResources();
    QVERIFY(fixtures_.isValid());
    QVERIFY(wz::test::writeTaxonomyArchive(
        fixtures_.filePath(QStringLiteral("taxdmp.zip")), wz::test::smallTaxonomy()));
}

void TestNewFlow::init()
{
    data_ = std::make_unique<QTemporaryDir>();
    served_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid() && served_->isValid());
    Vorlan::App::Settings::setPath(data_->path());
    window_ = std::make_unique<MainWindow>(nullptr);
    window_->show();
}

void TestNewFlow::cleanup()
{
    window_.reset();
    server_.reset();
    qunsetenv("VORLAN_TAXONOMY_FTP");
}

// The window's task takes its address from the environment override when it is made.
void TestNewFlow::serve(Serve what)
{
    server_ = std::make_unique<FtpServer>(served_->path());
    const QString archive = served_->filePath(wz::test::archivePath());
    QDir().mkpath(QFileInfo(archive).absolutePath());
    if (what == Serve::SmallDump)
        QFile::copy(fixtures_.filePath(QStringLiteral("taxdmp.zip")), archive);
    if (what == Serve::Corrupt)
        wz::test::writeBytes(archive, wz::test::randomBytes(100'000));
    if (what == Serve::ThrottledFiller) {
        wz::test::writeBytes(archive, wz::test::randomBytes(4'000'000));
        server_->setBytesPerSecond(throttledBytesPerSecond);
    }
    if (!server_->start())
        qFatal("%s", qUtf8Printable(server_->errorString()));
    qputenv("VORLAN_TAXONOMY_FTP",
        QByteArray("ftp://127.0.0.1:") + QByteArray::number(server_->port()));
}

QAction* TestNewFlow::newAction() const
{
    return fileAction(*window_, QStringLiteral("New"));
}

bool TestNewFlow::waitForNoTask() const
{
    return QTest::qWaitFor([this] { return !window_->hasBuildTask(); }, endTimeoutMs);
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
    QTest::newRow("taxon ids and counts")
        << "ids2" << QByteArray("562\t30\n10239\t10\n10239\t5\n") << QString() << 0 << both;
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
    if (sampleFile.isEmpty()) {
        wz::test::writeBytes(input, content);
        serve(Serve::SmallDump);
    } else {
        input = sample(sampleFile);
        if (!QFileInfo::exists(input))
            QSKIP("the shared real sample files are not on this machine");
    }
    const bool ncbi = sampleFile.isEmpty();

    DialogScript answers;
    answers.answer("Vorlan::Viewer::NewPiechartWizard", answerWizard(kind, input, column))
        .answerIfShown("QDialog", progressTitle, noAnswer);
    newAction()->trigger();
    QVERIFY(waitForNoTask());

    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QCOMPARE(topLevelLabels(*window_), topLevel);
    QVERIFY(!isClosed(*window_));
    QVERIFY(QFileInfo::exists(path(targetName)));
    QCOMPARE(QFileInfo::exists(path(ontologyName)), ncbi);
    const wz::test::ChartContents chart = wz::test::readChart(path(targetName));
    // The window reads QIIME fractions at a scale of 10000; truncation takes a little.
    if (kind == QLatin1String("qiime"))
        QVERIFY2(chart.rootCount > 9900 && chart.rootCount <= 10000,
            qPrintable(QString::number(chart.rootCount)));
    QStringList entries = wz::test::folderEntries(data_->path());
    entries.removeAll(QStringLiteral("input.txt"));
    QCOMPARE(entries, ncbi ? QStringList({ ontologyName, targetName }) : QStringList(targetName));

    // A new chart is modified: closing it asks to save.
    DialogScript close;
    close.answer("QMessageBox", QStringLiteral("Save piechart"),
        [](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); });
    fileAction(*window_, QStringLiteral("Close"))->trigger();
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

// The dialog closes at once and leaves the window closed with no message; New does nothing
// until the cancelled task has ended and removed its files, then works again.
void TestNewFlow::rejectingProgressCancels()
{
    QFETCH(bool, escape);
    serve(Serve::ThrottledFiller);
    wz::test::writeBytes(path(QStringLiteral("input.txt")), "562\n");

    DialogScript answers;
    answers
        .answer("Vorlan::Viewer::NewPiechartWizard",
            answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, [escape](QWidget* dialog) {
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
    newAction()->trigger();
    QCOMPARE(answers.shownDescriptions(),
        QStringList({ wizardClass + "||", "QDialog|" + progressTitle + "|" }));
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
    QVERIFY(window_->hasBuildTask());

    DialogScript refused;
    newAction()->trigger();
    QVERIFY(refused.shown().isEmpty());
    QVERIFY(refused.unexpected().isEmpty());

    QVERIFY(waitForNoTask());
    QStringList entries = wz::test::folderEntries(data_->path());
    QCOMPARE(entries, QStringList(QStringLiteral("input.txt")));

    DialogScript again;
    again.answer("Vorlan::Viewer::NewPiechartWizard", rejectDialog);
    newAction()->trigger();
    QCOMPARE(again.shownDescriptions(), QStringList(wizardClass + "||"));
}

// The download's end reaches the worker without the user-interface thread, so the window's
// wait for the cancelled task ends, and it ends by cutting the transfer short.
void TestNewFlow::destroyingWindowRightAfterCancel()
{
    serve(Serve::ThrottledFiller);
    wz::test::writeBytes(path(QStringLiteral("input.txt")), "562\n");
    bool downloading = false;
    DialogScript answers;
    answers
        .answer("Vorlan::Viewer::NewPiechartWizard",
            answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, [&downloading](QWidget* dialog) {
            downloading = waitForDownloadProgress(*dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    newAction()->trigger();
    QCOMPARE(answers.shown().size(), 2);
    QVERIFY(downloading);
    QVERIFY(window_->hasBuildTask());
    window_.reset();
    QCOMPARE(server_->waitForTransferEnd(), FtpServer::TransferEnd::Cut);
    QCOMPARE(wz::test::folderEntries(data_->path()), QStringList(QStringLiteral("input.txt")));
}

// The archive that arrives is no zip archive: the download does not count.
void TestNewFlow::failedBuildIsReported()
{
    serve(Serve::Corrupt);
    wz::test::writeBytes(path(QStringLiteral("input.txt")), "562\n");
    DialogScript answers;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answers
        .answer("Vorlan::Viewer::NewPiechartWizard",
            answerWizard(QStringLiteral("ids1"), path(QStringLiteral("input.txt"))))
        .answerIfShown("QDialog", progressTitle, noAnswer)
        .answer("QMessageBox", [&icon](QWidget* box) {
            icon = static_cast<QMessageBox*>(box)->icon();
            pressOk(box);
        });
    newAction()->trigger();
    QVERIFY(waitForNoTask());
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QCOMPARE(answers.shown().last().description(),
        QStringLiteral(
            "QMessageBox|Problem creating new pie chart|NCBI data couldn't be downloaded"));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::folderEntries(data_->path()), QStringList(QStringLiteral("input.txt")));
}

// A write that fails half way through a Krona build must not leave a chart file that a
// later Open or New could take for a whole one.
void TestNewFlow::failedOwnTreeBuildLeavesNoChart()
{
    const QString krona = sample(QStringLiteral("krona/ERR4334351_SILVA-SSU.txt"));
    if (!QFileInfo::exists(krona))
        QSKIP("the shared real sample files are not on this machine");
    wz::test::writeBytes(path(targetName), "the chart of an earlier New");
    DialogScript answers;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answers.answer("Vorlan::Viewer::NewPiechartWizard", answerWizard("krona", krona))
        .answer("QMessageBox", [&icon](QWidget* box) {
            icon = static_cast<QMessageBox*>(box)->icon();
            pressOk(box);
        });
    {
        const FileSizeLimit limit(8192);
        newAction()->trigger();
    }
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QCOMPARE(answers.shownDescriptions(),
        QStringList({ wizardClass + "||",
            "QMessageBox|Problem opening piechart|Piechart couldn't be generated" }));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::folderEntries(data_->path()), QStringList());
}

void TestNewFlow::cancelledWizardKeepsOldChart()
{
    const QString krona = sample(QStringLiteral("krona/mgnify_cat_classification_krona.tsv"));
    if (!QFileInfo::exists(krona))
        QSKIP("the shared real sample files are not on this machine");
    {
        DialogScript first;
        first.answer("Vorlan::Viewer::NewPiechartWizard", answerWizard("krona", krona));
        newAction()->trigger();
        QVERIFY2(first.unexpected().isEmpty(), qPrintable(first.unexpected().join('\n')));
    }
    const QByteArray chart = wz::test::readBytes(path(targetName));

    DialogScript second;
    second
        .answer("QMessageBox", QStringLiteral("Save piechart"),
            [](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); })
        .answer("Vorlan::Viewer::NewPiechartWizard", rejectDialog);
    newAction()->trigger();
    QCOMPARE(second.shown().size(), 2);
    QVERIFY2(second.unexpected().isEmpty(), qPrintable(second.unexpected().join('\n')));
    QVERIFY(isClosed(*window_));
    QCOMPARE(wz::test::readBytes(path(targetName)), chart);
}

WZ_TEST_MAIN(TestNewFlow)
#include "tst_NewFlow.moc"
