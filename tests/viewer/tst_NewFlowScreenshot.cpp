// Pictures of File > New for a person to look at: the progress dialog during a download and
// the chart it ends in. They are written to WZ_TEST_OUTPUT_DIR.

#include "viewer/MainWindow.h"

#include "app/MultiProgressWidget.h"
#include "app/Settings.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FileContent.h"
#include "tests/support/FtpServer.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_NewFlowSupport.h"
#include "viewer/NewPiechartWizard.h"
#include "viewer/View.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWizard>

#include <memory>

using Vorlan::Viewer::MainWindow;
using wz::test::DialogScript;
using wz::test::FtpServer;

namespace {

// Upper limit for each wait in this file, including the deliberately slow download.
constexpr int timeoutMs = 60000;

// Both tests tell the progress dialog apart from other QDialog windows by this title.
const QString progressTitle = QStringLiteral("Generating piechart");

// Takes the first entry of the File menu by its position, so New has to stay at the top of that
// menu. The menu is matched by its untranslated text, ampersand included. qFatal() ends the
// process, which is why no return follows the loop.
QAction* newAction(QMainWindow& window)
{
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->menu() && menu->text() == QLatin1String("&File"))
            return menu->menu()->actions().first();
    }
    qFatal("no File menu");
}

// The returned function holds its own copy of the path, because it runs later, once the wizard is
// on the screen.
std::function<void(QWidget*)> answerWizard(const QString& ids)
{
    return [ids](QWidget* widget) {
        using Field = Vorlan::Viewer::NewPiechartWizard::Field;
        auto* wizard = static_cast<QWizard*>(widget);
        // The kind is set before next(), since it decides which page comes after the first one.
        wizard->setField(Field::inputTypeTaxids, true);
        wizard->next();
        wizard->setField(Field::taxidsSourceFilename, ids);
        wizard->button(QWizard::FinishButton)->click();
    };
}

QString outputFile(const QString& name)
{
    QDir().mkpath(QStringLiteral(WZ_TEST_OUTPUT_DIR));
    return QStringLiteral(WZ_TEST_OUTPUT_DIR "/") + name;
}

// Samples every second pixel in both directions, so a 1000 by 700 image costs 175,000 lookups
// instead of 700,000. The result is a lower bound, as a colour found only on skipped pixels is
// missed. A null image gives 0.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

} // namespace

class TestNewFlowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void progressDialogDuringDownload();
    void chartAfterNew();

private:
    void serve(const QByteArray& archive, qint64 bytesPerSecond);

    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> served_;
    std::unique_ptr<FtpServer> server_;
    std::unique_ptr<MainWindow> window_;
};

void TestNewFlowScreenshot::initTestCase()
{
    wz::initResources();
}

// The settings path is changed before the window is constructed, so the window starts out with
// this test's empty folder.
void TestNewFlowScreenshot::init()
{
    data_ = std::make_unique<QTemporaryDir>();
    served_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid() && served_->isValid());
    Vorlan::App::Settings::setPath(data_->path());
    // 562 stands here twice, so one taxon has a count above one. All three distinct ids exist in
    // smallTaxonomy().
    wz::test::writeFile(data_->filePath(QStringLiteral("ids.txt")), "562\n562\n9606\n10239\n");
    window_ = std::make_unique<MainWindow>(nullptr);
    window_->resize(1000, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// Qt Test also calls this after a failed test, when a build may still be running. The window
// therefore goes first, while the server it may be talking to still exists.
void TestNewFlowScreenshot::cleanup()
{
    window_.reset();
    server_.reset();
    qunsetenv("VORLAN_TAXONOMY_FTP");
}

// An empty `archive` stands for the small taxonomy; other bytes are served as they are. Call it
// before triggering New, as the window finds the server through the environment variable.
void TestNewFlowScreenshot::serve(const QByteArray& archive, qint64 bytesPerSecond)
{
    const QString path = served_->filePath(wz::test::archivePath());
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (archive.isEmpty())
        QVERIFY(wz::test::writeTaxonomyArchive(path, wz::test::smallTaxonomy()));
    else
        wz::test::writeFile(path, archive);
    server_ = std::make_unique<FtpServer>(served_->path());
    server_->setBytesPerSecond(bytesPerSecond);
    QVERIFY2(server_->start(), qPrintable(server_->errorString()));
    // The port is asked for only after start() has succeeded.
    qputenv("VORLAN_TAXONOMY_FTP",
        QByteArray("ftp://127.0.0.1:") + QByteArray::number(server_->port()));
}

void TestNewFlowScreenshot::progressDialogDuringDownload()
{
    // 4,000,000 bytes at 200,000 a second take about 20 seconds: long enough to catch the dialog
    // half way, and well within timeoutMs.
    serve(wz::test::randomBytes(4'000'000), 200'000);

    // These are filled in while the dialog is up and checked after trigger() returns, because the
    // dialog's answer runs inside that call.
    QImage picture;
    int bars = 0;
    bool progressed = false;
    DialogScript answers;
    answers
        .answer("Vorlan::Viewer::NewPiechartWizard",
            answerWizard(data_->filePath(QStringLiteral("ids.txt"))))
        .answerIfShown("QDialog", progressTitle, [&](QWidget* dialog) {
            auto* progress = dialog->findChild<wz::MultiProgressWidget*>();
            // Wait for a part of the download, so both levels show something.
            progressed = QTest::qWaitFor(
                [progress] {
                    // The level count is tested first, so block 1 is asked for only once it
                    // exists.
                    return progress->getLevelCount() == 2
                        && progress->getBlock(1)->getBar()->value() > 500;
                },
                timeoutMs);
            // The picture shows the texts of the last reports laid out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            bars = progress->getLevelCount();
            picture = dialog->grab().toImage();
            // Escape comes last, because the picture needs the dialog still open.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    newAction(*window_)->trigger();
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    QVERIFY(progressed);
    QCOMPARE(bars, 2);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.save(outputFile(QStringLiteral("new-flow-progress-dialog.png"))));
    // The build is given time to wind down, so that cleanup() doesn't destroy the window in the
    // middle of it.
    QVERIFY(QTest::qWaitFor([this] { return !window_->hasBuildTask(); }, timeoutMs));
}

void TestNewFlowScreenshot::chartAfterNew()
{
    serve(QByteArray(), 0);
    // The progress dialog may appear here, but its answer does nothing, so the build runs to its
    // end undisturbed.
    DialogScript answers;
    answers
        .answer("Vorlan::Viewer::NewPiechartWizard",
            answerWizard(data_->filePath(QStringLiteral("ids.txt"))))
        .answerIfShown("QDialog", progressTitle, [](QWidget*) {});
    newAction(*window_)->trigger();
    // Waiting before looking at unexpected() means that a dialog raised late in the build is
    // reported too.
    QVERIFY(QTest::qWaitFor([this] { return !window_->hasBuildTask(); }, timeoutMs));
    QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join('\n')));
    // The rings are painted: the view shows its background, the edges and several fills.
    auto* view = window_->findChild<Vorlan::Viewer::View*>();
    // Painting can lag behind the end of the build, so the view is grabbed again and again until
    // at least six colours turn up.
    QVERIFY(QTest::qWaitFor(
        [view] { return colourCount(view->viewport()->grab().toImage()) > 5; }, timeoutMs));
    const QImage picture = window_->grab().toImage();
    QVERIFY(picture.save(outputFile(QStringLiteral("new-flow-chart.png"))));
}

WZ_TEST_MAIN(TestNewFlowScreenshot)
#include "tst_NewFlowScreenshot.moc"
