/*
 * Drives the viewer's main window through its menu actions, browser and mouse, and checks what is
 * shown, enabled, asked and written to disk. Before each test a temporary folder gets a good chart
 * file and a new window is made. The modal dialogs run inside an action's trigger(), so a
 * DialogScript with the answers is set up before the trigger and checked after it. Charts are read
 * again from the open file on navigation, which is why tests damage or remove that file to cause
 * failures. The editor is replaced by a probe that records each call.
 */
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/SaveQuestion.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_MainWindowSupport.h"
#include "viewer/Browser.h"
#include "viewer/BrowserItem.h"
#include "viewer/MainWindow.h"
#include "viewer/PieChartItem.h"
#include "viewer/Scene.h"
#include "viewer/View.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using Vorlan::Viewer::Browser;
using Vorlan::Viewer::BrowserItem;
using Vorlan::Viewer::MainWindow;
using Vorlan::Viewer::PieChartItem;
using Vorlan::Viewer::View;
using wz::test::asksToSave;
using wz::test::DialogScript;
using wz::test::enabledMenuActionPaths;
using wz::test::menuAction;

namespace {

const QString notAChartTitle = QStringLiteral("Problem opening file");
const QString notAChartText = QStringLiteral("The selected file is not a valid Vorlan pie chart. "
                                             "You must choose a file previously saved by Vorlan.");
const QString failedChartText = QStringLiteral("Error while creating new pie chart");

// The window is searched by type, so the tests need no accessor for its inner widgets. The result
// belongs to the window.
Browser* browserOf(QMainWindow& window)
{
    return window.findChild<Browser*>();
}

View* viewOf(QMainWindow& window)
{
    return window.findChild<View*>();
}

// Adds a row before its children, each with the full path of names, such as "root/alpha/alpha1".
// The prefix carries its own trailing slash and is empty for a top-level row.
void addRows(QTreeWidgetItem* row, const QString& prefix, QStringList& rows)
{
    const QString path = prefix + row->text(0);
    rows.append(path);
    for (int i = 0; i < row->childCount(); ++i)
        addRows(row->child(i), path + QLatin1Char('/'), rows);
}

// The browser's rows as paths of names, in tree order.
QStringList browserRows(QMainWindow& window)
{
    QStringList rows;
    Browser* browser = browserOf(window);
    for (int i = 0; i < browser->topLevelItemCount(); ++i)
        addRows(browser->topLevelItem(i), QString(), rows);
    return rows;
}

// The first path is the top-level row and so is a bare name. An empty string means that no chart
// is listed.
QString shownRoot(QMainWindow& window)
{
    const QStringList rows = browserRows(window);
    return rows.isEmpty() ? QString() : rows.first();
}

// Activates the browser row of that name, as a click in the dock does.
void selectInBrowser(QMainWindow& window, const QString& name)
{
    Browser* browser = browserOf(window);
    // Without MatchRecursive only top-level rows would be searched, and the rows of interest lie
    // deeper. A missing or repeated name stops the whole program, because a test that went on with
    // the wrong row would mislead.
    const QList<QTreeWidgetItem*> found
        = browser->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        qFatal("no single row %s", qPrintable(name));
    emit browser->itemActivated(found.first(), 0);
}

// Compares the text on the slice, since the scene may also hold items of other kinds, which the
// cast skips. qFatal() does not return, so the result is never null.
PieChartItem* sliceOf(QMainWindow& window, const QString& name)
{
    for (QGraphicsItem* item : viewOf(window)->scene()->items()) {
        auto* slice = dynamic_cast<PieChartItem*>(item);
        if (slice && slice->getText().getText() == name)
            return slice;
    }
    qFatal("no slice %s", qPrintable(name));
}

// The file choice is queued first because trigger() returns only after the file dialog has closed.
// True means that the dialogs came as scripted, not that the file was accepted.
bool openChart(MainWindow& window, const QString& fileName)
{
    DialogScript script;
    script.chooseFile(fileName);
    menuAction(window, QStringLiteral("&File/Open"))->trigger();
    return script.isComplete();
}

// This is not simply the opposite of isClosed(). A window with an enabled view but an empty
// browser is neither, so the tests can catch a state that was only half updated.
bool isShown(MainWindow& window)
{
    return viewOf(window)->isEnabled() && browserOf(window)->isEnabled()
        && !browserRows(window).isEmpty();
}

bool isClosed(MainWindow& window)
{
    return !viewOf(window)->isEnabled() && !browserOf(window)->isEnabled()
        && browserRows(window).isEmpty() && viewOf(window)->scene()->items().isEmpty()
        && !menuAction(window, QStringLiteral("&File/Close"))->isEnabled();
}

// Dates the file an hour back, so that a rewrite shows in its time however soon it comes.
bool backdate(const QString& fileName)
{
    // ReadWrite keeps the content, which WriteOnly alone would truncate. It also suits a FIFO on
    // Linux, where opening for reading alone would wait for a writer.
    QFile file(fileName);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(
            QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// What a file and its folder look like, to show that reading changed nothing. The content
// of a FIFO is not read: that would block.
struct FileSnapshot {
    // For anything but a regular file the content stays empty, and the comparison rests on the
    // time and the folder. Hidden entries are listed too, so that a journal or temporary file left
    // beside the chart shows up as a change.
    explicit FileSnapshot(const QString& fileName)
        : content(QFileInfo(fileName).isFile() ? wz::test::readFile(fileName) : QByteArray())
        , modified(QFileInfo(fileName).lastModified())
        , folder(QFileInfo(fileName).dir().entryList(QDir::AllEntries | QDir::Hidden))
    {
    }
    bool operator==(const FileSnapshot& other) const
    {
        return content == other.content && modified == other.modified && folder == other.folder;
    }

    QByteArray content;
    QDateTime modified;
    QStringList folder;
};

// The kinds of unusable file that openRefuses() creates, one for each data row.
enum class Refused { Uncounted, NoNodes, NotSqlite, NodesMissing, Fifo };

// An editor window whose user answers Cancel to its close question, or closes it.
class ClosingEditor : public QMainWindow {
public:
    using QMainWindow::QMainWindow;
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted before the answer, so a refused close counts as well. An event that is not
        // accepted makes close() return false and leaves the window open.
        ++asked;
        event->setAccepted(!refuse);
    }
};

// Stands in for the editor: notes what each call received and makes a bare window.
struct EditorProbe {
    struct Call {
        // A plain pointer into the viewer's chart, valid only as long as that chart is shown. The
        // editor below is held by a QPointer instead, which turns null when the window is deleted.
        PieChartItem* root = nullptr;
        QWidget* parent = nullptr;
        QPointer<ClosingEditor> editor;
    };

    // The returned function keeps a pointer to this probe, so it must not be called after the
    // probe is gone. The new window is not shown here; tests can therefore tell that the viewer
    // itself shows it.
    MainWindow::EditorOpener opener()
    {
        return [this](PieChartItem* root, QWidget* parent) {
            auto* editor = new ClosingEditor(parent);
            calls.push_back({ root, parent, editor });
            return editor;
        };
    }

    std::vector<Call> calls;
};

} // namespace

// Lets the enum be used as a test data column by addColumn() and QFETCH. It must stand outside the
// namespaces.
Q_DECLARE_METATYPE(Refused)

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first window is made: the icons are named by ":/" paths and are found
    // only when the resources are registered.
    void initTestCase() { wz::initResources(); }
    void init();
    void cleanup();

    void actionTexts_data();
    void actionTexts();
    void menusAndToolBars();
    void windowAtStart();
    void firstShownSize_data();
    void firstShownSize();
    void actionStates_data();
    void actionStates();
    void editorWaitsForOpener();
    void editorOpensOnShownChart_data();
    void editorOpensOnShownChart();
    void editorWindowsDieWithViewer();
    void editorRefusingCloseKeepsViewer_data();
    void editorRefusingCloseKeepsViewer();

    void openShowsCountedChart();
    void openRefuses_data();
    void openRefuses();
    void openCancelledStaysClosed();
    void navigationStepsIntoThreeLevelsAndOut();
    void doubleClickOnSliceStepsInto();
    void regenerateFailureClosesChart_data();
    void regenerateFailureClosesChart();

    void firstTimeGenerateLeavesFailureToCaller();
    void saveAs_data();
    void saveAs();
    void saveAsFailureKeepsChartModified();
    void saveAsCutShortKeepsOldFile_data();
    void saveAsCutShortKeepsOldFile();
    void closeQuestion_data();
    void closeQuestion();
    void cancelledQuestionStopsAction_data();
    void cancelledQuestionStopsAction();

    void viewPreferences();
    void appPreferencesStoredInSettings();
    void about();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // A good chart, opened and marked modified as New leaves it.
    bool openModified();
    // Walks the window through the first `steps` steps of one session: open, select, step
    // into, select below the root, clear the selection, close.
    void runSteps(int steps);

    // Holds each file a test writes and is new for each data row, so rows cannot influence each
    // other.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MainWindow> window_;
    // The working file that openChart() is usually given; init() fills it with a valid chart.
    QString chart_;
};

void TestMainWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    chart_ = path(QStringLiteral("chart.piechart"));
    wz::test::writeChartOntology(chart_, wz::test::smallChart());
    window_ = std::make_unique<MainWindow>(nullptr);
}

void TestMainWindow::cleanup()
{
    // The window goes first, together with any editors parented to it, so that nothing still uses
    // the chart file while its folder is removed.
    window_.reset();
    dir_.reset();
}

bool TestMainWindow::openModified()
{
    if (!openChart(*window_, chart_))
        return false;
    // Generates the chart once more from the file just opened. A failure there leaves as an
    // exception, so the file must still be intact at this point.
    window_->firstTimeGenerate();
    return true;
}

void TestMainWindow::actionTexts_data()
{
    // An action is named by its menu path with the mnemonic "&" kept. The menu is needed because
    // "Preferences" occurs under both File and View.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("icon");

    QTest::newRow("New") << "&File/New"
                         << "Creates a new chart from source files"
                         << ":/icons/document-new.svg";
    QTest::newRow("Open") << "&File/Open"
                          << "Open previously saved charts"
                          << ":/icons/document-open.svg";
    QTest::newRow("Save as") << "&File/Save as"
                             << "Save current piechart in file"
                             << ":/icons/document-save-as.svg";
    // Close has no icon, which the empty string stands for.
    QTest::newRow("Close") << "&File/Close"
                           << "Close current piechart" << QString();
    QTest::newRow("app Preferences") << "&File/Preferences"
                                     << "Application preferences"
                                     << ":/icons/preferences-desktop.svg";
    QTest::newRow("Exit") << "&File/Exit"
                          << "Exit Vorlan"
                          << ":/icons/app-exit.svg";
    QTest::newRow("Step into") << "&Navigation/Step into"
                               << "Re-generate the taxonomy pie charts with selected taxon as root."
                               << ":/icons/go-down.svg";
    QTest::newRow("Go to root taxon") << "&Navigation/Go to root taxon"
                                      << "Re-generate the root taxonomy pie charts."
                                      << ":/icons/go-top.svg";
    QTest::newRow("Step out") << "&Navigation/Step out"
                              << "Go to the parent of the current taxon."
                              << ":/icons/go-up.svg";
    QTest::newRow("view Preferences") << "&View/Preferences"
                                      << "Fit the current chart in the window."
                                      << ":/icons/preferences-desktop.svg";
    QTest::newRow("Editor") << "&Tools/Editor"
                            << "Open pie chart editor for the current chart."
                            << ":/icons/launch-editor.svg";
    QTest::newRow("About Vorlan") << "&Help/About Vorlan"
                                  << "About Vorlan"
                                  << ":/icons/vorlan-piechart.svg";
}

void TestMainWindow::actionTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, statusTip);
    QFETCH(QString, icon);

    wz::test::compareAction(*menuAction(*window_, name), statusTip, icon, false);
}

void TestMainWindow::menusAndToolBars()
{
    // A "-" marks a separator, and the order of entries counts. The tool bars below offer fewer
    // actions: File leaves out Close, Preferences and Exit, and Help has no tool bar.
    QCOMPARE(wz::test::menuListing(*window_),
        QStringList({ "&File: New,Open,Save as,Close,-,Preferences,-,Exit",
            "&Navigation: Go to root taxon,Step out,Step into", "&View: Preferences",
            "&Tools: Editor", "&Help: About Vorlan" }));

    QCOMPARE(wz::test::toolBarListing(*window_),
        QStringList({ "&File: New,Open,Save as", "&Navigation: Go to root taxon,Step out,Step into",
            "&View: Preferences", "&Tools: Editor" }));
}

void TestMainWindow::windowAtStart()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vorlan Piechart Viewer"));
    QVERIFY(!window_->windowIcon().isNull());
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Taxonomy classification."));
    auto* dock = window_->findChild<QDockWidget*>();
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Navigation"));
    QCOMPARE(dock->widget(), browserOf(*window_));
    QCOMPARE(window_->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QCOMPARE(window_->centralWidget(), viewOf(*window_));
    QVERIFY(!viewOf(*window_)->renderHints().testFlag(QPainter::Antialiasing));
    // With NoIndex the scene keeps no search tree for its items and goes through them on each
    // lookup.
    QCOMPARE(viewOf(*window_)->scene()->itemIndexMethod(), QGraphicsScene::NoIndex);
    QVERIFY(isClosed(*window_));
    // Nothing open: closing asks nothing.
    QVERIFY(!asksToSave(*window_));
}

void TestMainWindow::firstShownSize_data()
{
    QTest::addColumn<QSize>("set");
    // A default QSize is invalid, which the test takes as "do not resize before showing".
    QTest::newRow("nothing decides") << QSize();
    QTest::newRow("the caller sized it") << QSize(640, 480);
}

// Left to its layout, the window opened at about 336 x 295, too small to see a chart.
void TestMainWindow::firstShownSize()
{
    // A size set before show() has to win over the window's own choice, even when it is smaller
    // than that choice.
    QFETCH(QSize, set);
    if (set.isValid())
        window_->resize(set);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    const QRect available = window_->screen()->availableGeometry();
    // On a 1920 x 1080 area this gives 1280 x 720. The check below accepts one pixel less each
    // way, 1279 x 719, to allow for rounding.
    const QSize twoThirds = available.size() * 2 / 3;
    const QString shown = QStringLiteral("%1 x %2 on %3 x %4")
                              .arg(window_->width())
                              .arg(window_->height())
                              .arg(available.width())
                              .arg(available.height());
    if (set.isValid()) {
        QCOMPARE(window_->size(), set);
    } else {
        QVERIFY2(window_->width() >= twoThirds.width() - 1
                && window_->height() >= twoThirds.height() - 1,
            qPrintable(shown));
        // frameGeometry() includes the title bar and borders, so a window whose frame would reach
        // beyond the usable area fails too.
        QVERIFY2(available.contains(window_->frameGeometry()), qPrintable(shown));
    }
}

void TestMainWindow::actionStates_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("chartShown");

    // With an editor opener set, as the program sets one, Editor is enabled in every state.
    const QStringList closed = { "&File/New", "&File/Open", "&File/Preferences", "&File/Exit",
        "&Tools/Editor", "&Help/About Vorlan" };
    const QStringList opened
        = closed + QStringList { "&File/Save as", "&File/Close", "&View/Preferences" };
    const QStringList belowRoot = { "&Navigation/Go to root taxon", "&Navigation/Step out" };
    const QString stepInto = QStringLiteral("&Navigation/Step into");

    QTest::newRow("start") << 0 << closed << false;
    QTest::newRow("shown at root") << 1 << opened << true;
    QTest::newRow("slice selected at root") << 2 << opened + QStringList(stepInto) << true;
    // Stepping in drops the selection along with the old chart, so Step into is disabled again
    // until a slice of the new chart is selected.
    QTest::newRow("stepped into") << 3 << opened + belowRoot << true;
    QTest::newRow("slice selected below root")
        << 4 << opened + belowRoot + QStringList(stepInto) << true;
    QTest::newRow("selection cleared") << 5 << opened + belowRoot << true;
    QTest::newRow("closed") << 6 << closed << false;
}

// Each step relies on the state left by the one before, so a state is named by how many steps lead
// to it: 3 opens the chart, selects alpha and steps into it. The list has six entries, so the
// argument must lie between 0 and 6.
void TestMainWindow::runSteps(int steps)
{
    const std::function<void()> stepList[] = {
        [this] { QVERIFY(openChart(*window_, chart_)); },
        [this] { selectInBrowser(*window_, QStringLiteral("alpha")); },
        [this] { menuAction(*window_, QStringLiteral("&Navigation/Step into"))->trigger(); },
        [this] { selectInBrowser(*window_, QStringLiteral("alpha1")); },
        [this] { emit viewOf(*window_)->getScene()->signalSelectedItem(QString()); },
        [this] { menuAction(*window_, QStringLiteral("&File/Close"))->trigger(); },
    };
    for (int i = 0; i < steps; ++i)
        stepList[i]();
}

void TestMainWindow::actionStates()
{
    QFETCH(int, steps);
    QFETCH(QStringList, enabled);
    QFETCH(bool, chartShown);

    EditorProbe probe;
    // Set before the steps run, since without an opener the Editor action would be missing from
    // the enabled list.
    window_->setEditorOpener(probe.opener());
    runSteps(steps);
    QStringList actual = enabledMenuActionPaths(*window_);
    actual.sort();
    enabled.sort();
    QCOMPARE(actual, enabled);
    // Both checks are made because each one asks for the view, the browser and the rows to agree.
    QCOMPARE(isShown(*window_), chartShown);
    QCOMPARE(isClosed(*window_), !chartShown);
}

void TestMainWindow::editorWaitsForOpener()
{
    QAction* editor = menuAction(*window_, QStringLiteral("&Tools/Editor"));
    EditorProbe probe;
    QVERIFY(!editor->isEnabled());
    // A direct call to the slot gets past the disabled action. Without an opener it has to return
    // without doing anything.
    window_->slotToolsEditor();

    window_->setEditorOpener(probe.opener());
    QVERIFY(editor->isEnabled());
    // An empty opener takes the probe away again, and the action must follow. A disabled action
    // ignores trigger(), so the slot is called directly as well.
    window_->setEditorOpener(MainWindow::EditorOpener());
    QVERIFY(!editor->isEnabled());
    editor->trigger();
    window_->slotToolsEditor();
    QVERIFY(probe.calls.empty());
}

// The steps are counts for runSteps(). An empty root name means that the editor must open without
// a chart.
void TestMainWindow::editorOpensOnShownChart_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("root");

    QTest::newRow("nothing open") << 0 << QString();
    QTest::newRow("shown at root") << 1 << "root";
    QTest::newRow("stepped into") << 3 << "alpha";
    QTest::newRow("closed") << 6 << QString();
}

void TestMainWindow::editorOpensOnShownChart()
{
    QFETCH(int, steps);
    QFETCH(QString, root);

    EditorProbe probe;
    window_->setEditorOpener(probe.opener());
    runSteps(steps);
    QAction* editor = menuAction(*window_, QStringLiteral("&Tools/Editor"));
    QVERIFY(editor->isEnabled());
    editor->trigger();

    QCOMPARE(probe.calls.size(), std::size_t(1));
    const EditorProbe::Call& call = probe.calls.front();
    QCOMPARE(call.parent, window_.get());
    QCOMPARE(call.editor->parentWidget(), window_.get());
    // The editor has the viewer as parent and is still a window of its own, not a widget inside
    // it.
    QVERIFY(call.editor->isWindow());
    // The probe only creates the window, so it is the viewer that must have shown it.
    QVERIFY(call.editor->isVisible());
    if (root.isEmpty()) {
        QCOMPARE(call.root, nullptr);
        return;
    }
    // The very same item is handed over, not a copy, and it is the root now shown: after stepping
    // in that is alpha and not the root of the file.
    QCOMPARE(call.root, viewOf(*window_)->getScene()->getRootItem());
    QCOMPARE(call.root->getText().getText(), root);
}

void TestMainWindow::editorWindowsDieWithViewer()
{
    EditorProbe probe;
    window_->setEditorOpener(probe.opener());
    QVERIFY(openChart(*window_, chart_));
    QAction* editor = menuAction(*window_, QStringLiteral("&Tools/Editor"));
    // Each trigger opens a further window; an editor that is already open is not reused.
    for (int i = 0; i < 3; ++i)
        editor->trigger();

    QCOMPARE(probe.calls.size(), std::size_t(3));
    QVERIFY(probe.calls[0].editor != probe.calls[1].editor);
    QVERIFY(probe.calls[1].editor != probe.calls[2].editor);
    // The viewer holds none of them: one may go first.
    delete probe.calls[0].editor;
    QVERIFY(probe.calls[1].editor->isVisible());
    // Deleting the viewer deletes its child windows, which the QPointers show by turning null. The
    // entry deleted by hand was null already.
    window_.reset();
    for (const EditorProbe::Call& call : probe.calls)
        QVERIFY(call.editor.isNull());
}

void TestMainWindow::editorRefusingCloseKeepsViewer_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("chartOpen");
    QTest::newRow("editor closes") << false << false;
    QTest::newRow("editor refuses") << true << false;
    QTest::newRow("editor closes, chart open") << false << true;
    QTest::newRow("editor refuses, chart open") << true << true;
}

// Closing the viewer must not drop an editor's unsaved chart without asking that editor, and
// an editor that refuses keeps the viewer's chart too.
void TestMainWindow::editorRefusingCloseKeepsViewer()
{
    QFETCH(bool, refuse);
    QFETCH(bool, chartOpen);
    if (chartOpen)
        QVERIFY(openChart(*window_, chart_));
    EditorProbe probe;
    window_->setEditorOpener(probe.opener());
    QAction* editor = menuAction(*window_, QStringLiteral("&Tools/Editor"));
    // Two editors are opened and the first is deleted, so the viewer has to pass over one that is
    // gone while it asks the remaining one.
    editor->trigger();
    editor->trigger();
    delete probe.calls[0].editor;
    probe.calls[1].editor->refuse = refuse;
    // The viewer must be visible before close(), or its being hidden afterwards would prove
    // nothing.
    window_->show();

    // With a refusal close() returns false, the window stays visible and an open chart stays
    // shown. Without one the chart is closed along with the window. The editor is asked exactly
    // once in both cases.
    QCOMPARE(window_->close(), !refuse);
    QCOMPARE(probe.calls[1].editor->asked, 1);
    QCOMPARE(window_->isVisible(), refuse);
    QCOMPARE(isShown(*window_), chartOpen && refuse);
}

void TestMainWindow::openShowsCountedChart()
{
    // The order matters: the file is dated back first and the snapshot taken next, so that a later
    // write would differ from it by about an hour.
    QVERIFY(backdate(chart_));
    const FileSnapshot before(chart_);
    QVERIFY(openChart(*window_, chart_));

    QCOMPARE(window_->windowTitle(), QStringLiteral("Vorlan Piechart Viewer"));
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Taxonomy classification."));
    QStringList rows = browserRows(*window_);
    // Sorted because the browser has an order of its own. All seven nodes appear: the deepest path
    // has five names, which just fits the five levels the viewer starts with.
    rows.sort();
    QCOMPARE(rows,
        QStringList({ "root", "root/alpha", "root/alpha/alpha1", "root/alpha/alpha1/alpha1a",
            "root/alpha/alpha1/alpha1a/alpha1ax", "root/beta", "root/gamma" }));
    QVERIFY(viewOf(*window_)->isEnabled());
    QCOMPARE(
        viewOf(*window_)->getScene()->getRootItem()->getText().getText(), QStringLiteral("root"));
    // An opened chart starts saved.
    QVERIFY(!asksToSave(*window_));
    // Opening only reads the file.
    QVERIFY(FileSnapshot(chart_) == before);
}

void TestMainWindow::openRefuses_data()
{
    QTest::addColumn<Refused>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");

    // Two outcomes are told apart. A file that is not recognised as a chart gets a warning, while
    // one that passes that check but then cannot be turned into a chart gets the critical message.
    QTest::newRow("uncounted") << Refused::Uncounted << int(QMessageBox::Warning) << notAChartText;
    QTest::newRow("no nodes") << Refused::NoNodes << int(QMessageBox::Warning) << notAChartText;
    QTest::newRow("not SQLite") << Refused::NotSqlite << int(QMessageBox::Warning) << notAChartText;
    QTest::newRow("nodes missing")
        << Refused::NodesMissing << int(QMessageBox::Critical) << failedChartText;
    // Opening it blocked the window for ever.
    QTest::newRow("fifo") << Refused::Fifo << int(QMessageBox::Warning) << notAChartText;
}

void TestMainWindow::openRefuses()
{
    QFETCH(Refused, kind);
    QFETCH(int, icon);
    QFETCH(QString, text);

    const QString file = path(QStringLiteral("refused.piechart"));
    switch (kind) {
    case Refused::Uncounted:
        // The tree is the same as in the good chart from init(); the last argument makes the
        // difference.
        wz::test::writeChartOntology(file, wz::test::smallChart(), false);
        break;
    case Refused::NoNodes:
        wz::test::writeHollowChart(file, 0);
        break;
    case Refused::NotSqlite:
        // Plain text, without the header that an SQLite database starts with.
        wz::test::writeFile(file, "1\troot\n2\talpha\n");
        break;
    case Refused::NodesMissing:
        // With 3 in place of 0 the file gets past the first check and fails while the chart is
        // being made, hence the other icon and text.
        wz::test::writeHollowChart(file, 3);
        break;
    case Refused::Fifo:
        // Not every file system can hold a FIFO, so the row is skipped there instead of failing.
        if (!wz::test::makeFifo(file))
            QSKIP("the temporary folder takes no FIFO");
        break;
    }
    // A refused file replaces a shown chart: that chart is closed first.
    QVERIFY(openChart(*window_, chart_));
    QVERIFY(backdate(file));
    const FileSnapshot before(file);

    DialogScript script;
    // The answers are used in the order in which the dialogs appear: first the file dialog, then
    // the message box.
    script.chooseFile(file).pressButton(QMessageBox::Ok);
    menuAction(*window_, QStringLiteral("&File/Open"))->trigger();

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    // Entry 0 is the file dialog, so the message box is entry 1. The title is the same for both
    // kinds of failure.
    QCOMPARE(script.shown().at(1).title, notAChartTitle);
    QCOMPARE(script.shown().at(1).text, text);
    QCOMPARE(int(script.shown().at(1).icon), icon);
    QVERIFY(isClosed(*window_));
    QVERIFY(FileSnapshot(file) == before);
}

void TestMainWindow::openCancelledStaysClosed()
{
    // Starts with a chart on show: choosing Open and then cancelling the file dialog does not
    // bring that chart back.
    QVERIFY(openChart(*window_, chart_));
    DialogScript script;
    script.cancelFileDialog();
    menuAction(*window_, QStringLiteral("&File/Open"))->trigger();
    QVERIFY(script.isComplete());
    QVERIFY(isClosed(*window_));
}

void TestMainWindow::navigationStepsIntoThreeLevelsAndOut()
{
    QVERIFY(backdate(chart_));
    const FileSnapshot before(chart_);
    QVERIFY(openChart(*window_, chart_));
    QAction* stepInto = menuAction(*window_, QStringLiteral("&Navigation/Step into"));
    QAction* stepOut = menuAction(*window_, QStringLiteral("&Navigation/Step out"));
    QAction* goRoot = menuAction(*window_, QStringLiteral("&Navigation/Go to root taxon"));

    // Each round selects a child of the present root and makes it the new root, so the loop goes
    // down one level at a time. The actions are looked up once because they belong to the window
    // and outlast the charts.
    for (const QString name : { "alpha", "alpha1", "alpha1a" }) {
        selectInBrowser(*window_, name);
        QCOMPARE(viewOf(*window_)->getScene()->getSelectedItem()->getText().getText(), name);
        stepInto->trigger();
        QCOMPARE(shownRoot(*window_), name);
        QVERIFY(stepOut->isEnabled());
        QVERIFY(goRoot->isEnabled());
    }
    // Paths begin at the shown root, so the nodes above alpha1a are no longer part of them.
    QCOMPARE(browserRows(*window_), QStringList({ "alpha1a", "alpha1a/alpha1ax" }));

    // Step out goes to the parent of the shown root, one level for each trigger, and is disabled
    // once the top is reached.
    for (const QString name : { "alpha1", "alpha", "root" }) {
        stepOut->trigger();
        QCOMPARE(shownRoot(*window_), name);
    }
    QVERIFY(!stepOut->isEnabled());
    QVERIFY(!goRoot->isEnabled());

    // alpha1 lies two levels below the root and can be entered in one step. Going to the root then
    // passes over alpha, where Step out would have stopped.
    selectInBrowser(*window_, QStringLiteral("alpha1"));
    stepInto->trigger();
    QCOMPARE(shownRoot(*window_), QStringLiteral("alpha1"));
    goRoot->trigger();
    QCOMPARE(shownRoot(*window_), QStringLiteral("root"));
    QVERIFY(!goRoot->isEnabled());
    // Navigating neither marks the chart modified nor touches the file.
    QVERIFY(!asksToSave(*window_));
    QVERIFY(FileSnapshot(chart_) == before);
}

void TestMainWindow::doubleClickOnSliceStepsInto()
{
    // Real mouse events need real geometry, so the window is given a generous size and shown
    // before the chart is opened and points are computed.
    window_->resize(900, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(openChart(*window_, chart_));
    View* view = viewOf(*window_);
    const QVector<QPoint> points = wz::test::pointsOnSlice(*view, sliceOf(*window_, "beta"));
    QVERIFY(!points.isEmpty());
    const QPoint point = points.at(points.size() / 2);

    // The click goes to the viewport, which receives a view's mouse input. One click must reach
    // three places: the scene's selection, the Step into action and the browser's current row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QVERIFY(menuAction(*window_, QStringLiteral("&Navigation/Step into"))->isEnabled());
    auto* current = dynamic_cast<BrowserItem*>(browserOf(*window_)->currentItem());
    QVERIFY(current);
    QCOMPARE(current->text(0), QStringLiteral("beta"));

    // Empty space clears the chart's selection; the browser keeps its row.
    QVERIFY(viewOf(*window_)->scene()->items(view->mapToScene(QPoint(1, 1))).isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(!menuAction(*window_, QStringLiteral("&Navigation/Step into"))->isEnabled());
    QVERIFY(!viewOf(*window_)->getScene()->getSelectedItem());
    QCOMPARE(browserOf(*window_)->currentItem(), current);

    // A double click is a press and release, then the double-click event.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(shownRoot(*window_), QStringLiteral("beta"));
    QVERIFY(menuAction(*window_, QStringLiteral("&Navigation/Step out"))->isEnabled());
}

void TestMainWindow::regenerateFailureClosesChart_data()
{
    // The last column chooses between deleting the file and overwriting it with bytes that are no
    // database.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("removed");

    QTest::newRow("step into, file damaged") << "&Navigation/Step into" << false;
    QTest::newRow("step out, file damaged") << "&Navigation/Step out" << false;
    QTest::newRow("go to root, file removed") << "&Navigation/Go to root taxon" << true;
    QTest::newRow("view preferences, file damaged") << "&View/Preferences" << false;
}

void TestMainWindow::regenerateFailureClosesChart()
{
    QFETCH(QString, trigger);
    QFETCH(bool, removed);

    QVERIFY(openChart(*window_, chart_));
    selectInBrowser(*window_, QStringLiteral("alpha"));
    // Step into needs just a selected slice at the root. The other actions are tried from one
    // level down, where Step out and Go to root taxon are enabled.
    if (!trigger.endsWith(QLatin1String("Step into"))) {
        menuAction(*window_, QStringLiteral("&Navigation/Step into"))->trigger();
        selectInBrowser(*window_, QStringLiteral("alpha1"));
    }
    // The file is spoilt only now, because each step above had to read it successfully. The next
    // action that generates a chart is then the first to fail.
    if (removed)
        QVERIFY(QFile::remove(chart_));
    else
        wz::test::writeFile(chart_, QByteArray(4096, 'x'));

    DialogScript script;
    // View preferences opens its own dialog before it generates the chart, so that answer has to
    // come before the one for the error message.
    if (trigger.startsWith(QLatin1String("&View")))
        script.answer("Vorlan::Viewer::ViewPreferencesDialog", [](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
    script.pressButton(QMessageBox::Ok);
    menuAction(*window_, trigger)->trigger();

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    // The error is taken from the end of the list because the preferences dialog, where there is
    // one, comes before it.
    const DialogScript::Shown& message = script.shown().last();
    QCOMPARE(message.icon, QMessageBox::Critical);
    QCOMPARE(message.title, notAChartTitle);
    QCOMPARE(message.text, failedChartText);
    // The chart that was on show is not kept after a failure. The window ends up as if closed, and
    // there is nothing left to save.
    QVERIFY(isClosed(*window_));
    QVERIFY(!asksToSave(*window_));
}

void TestMainWindow::firstTimeGenerateLeavesFailureToCaller()
{
    QVERIFY(openChart(*window_, chart_));
    // Spoilt after opening, so that it is firstTimeGenerate() that meets the damage and not Open.
    wz::test::writeFile(chart_, QByteArray(4096, 'x'));
    DialogScript script;
    bool thrown = false;
    try {
        // Any exception counts, since the test is about the failure leaving the method and not
        // about its type.
        window_->firstTimeGenerate();
    } catch (...) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The caller reports it: nothing was shown here.
    QVERIFY(script.isComplete());
    QVERIFY(script.shown().isEmpty());
}

void TestMainWindow::saveAs_data()
{
    // The second column says whether the target exists, in which case the file dialog's question
    // about overwriting has to be answered as well.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("exists");

    QTest::newRow("another file") << "copy.piechart" << false;
    QTest::newRow("over an existing file") << "old.piechart" << true;
    QTest::newRow("the working file by another spelling") << "link/chart.piechart" << true;
}

void TestMainWindow::saveAs()
{
    QFETCH(QString, target);
    QFETCH(bool, exists);

    // The link points back to its own folder, so "link/chart.piechart" and "chart.piechart" are
    // one file under two names. Comparing the paths as text would not reveal that.
    QVERIFY(QFile::link(dir_->path(), path(QStringLiteral("link"))));
    // The folder now holds two files that match "*.piechart*". Saving to a new name makes three,
    // and the other targets leave it at two; a leftover temporary file would raise the count.
    wz::test::writeFile(path(QStringLiteral("old.piechart")), "an older chart");
    const QByteArray content = wz::test::readFile(chart_);
    QVERIFY(backdate(chart_));
    const QDateTime written = QFileInfo(chart_).lastModified();
    QVERIFY(openModified());
    // Checked before saving, so that the opposite result afterwards shows what Save as did.
    QVERIFY(asksToSave(*window_));

    DialogScript script;
    script.chooseFile(path(target));
    if (exists)
        script.pressButton(QMessageBox::Yes);
    menuAction(*window_, QStringLiteral("&File/Save as"))->trigger();

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    QCOMPARE(wz::test::readFile(path(target)), content);
    // The working file is never written, not even when it is the target.
    QCOMPARE(wz::test::readFile(chart_), content);
    QCOMPARE(QFileInfo(chart_).lastModified(), written);
    QVERIFY(!asksToSave(*window_));
    // The copy leaves no temporary file behind.
    QCOMPARE(QDir(dir_->path()).entryList(QStringList("*.piechart*"), QDir::Files).size(),
        target.startsWith(QLatin1String("copy")) ? 3 : 2);
}

void TestMainWindow::saveAsFailureKeepsChartModified()
{
    // A regular file as the parent folder fails even for root.
    const QString blocker = path(QStringLiteral("plain-file"));
    wz::test::writeFile(blocker, "not a folder");
    const QString target = blocker + QStringLiteral("/copy.piechart");
    QVERIFY(openModified());

    DialogScript script;
    // No question about overwriting comes, because the target does not exist. The message box is
    // the next dialog after the file choice.
    script.chooseFile(target).pressButton(QMessageBox::Ok);
    menuAction(*window_, QStringLiteral("&File/Save as"))->trigger();

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    const DialogScript::Shown& message = script.shown().last();
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.title, QStringLiteral("Problem saving file"));
    // The message has to name the file that could not be written.
    QVERIFY(message.text.contains(target));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(wz::test::readFile(blocker), QByteArray("not a folder"));
    QVERIFY(isShown(*window_));
    // The chart counts as unsaved until a copy has succeeded, so a later close still asks.
    QVERIFY(asksToSave(*window_));
}

void TestMainWindow::saveAsCutShortKeepsOldFile_data()
{
    // One MiB is 1,048,576 bytes. In the first row the file is 1,049,576 bytes long, so exactly
    // the last 1,000 bytes lie beyond the limit.
    constexpr int MiB = 1 << 20;
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    // The copy loop writes the first MiB at once; the last 1,000 bytes wait in the buffer
    // for the final flush, whose failure QSaveFile::commit() reported as success.
    QTest::newRow("final flush of the buffer") << MiB + 1000 << MiB;
    // The file has 2,097,152 bytes and the limit is 1,572,864, so the second MiB fits only by half
    // and the failure comes during the copy loop.
    QTest::newRow("a chunk cut short") << 2 * MiB << MiB + MiB / 2;
}

// A file-size limit fails the writes as a full disk does, for root too.
void TestMainWindow::saveAsCutShortKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    const QString target = path(QStringLiteral("old.piechart"));
    wz::test::writeFile(target, "an older chart");
    // Opened while the chart is still valid; the content that replaces it below could not be
    // opened as a chart.
    QVERIFY(openModified());
    // Save as copies the working file byte for byte, whatever it holds.
    wz::test::writeFile(chart_, QByteArray(size, 'x'));

    DialogScript script;
    // Three dialogs follow one another: the file choice, the question about overwriting and the
    // error message.
    script.chooseFile(target).pressButton(QMessageBox::Yes).pressButton(QMessageBox::Ok);
    {
        // The limit holds inside this block only, so it covers the save and nothing the test does
        // afterwards.
        const wz::test::FileSizeLimit guard(limit);
        menuAction(*window_, QStringLiteral("&File/Save as"))->trigger();
    }

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    const DialogScript::Shown& message = script.shown().last();
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.title, QStringLiteral("Problem saving file"));
    // The old file must survive whole: a failed save may not leave a shortened copy in its place.
    // The listing below includes hidden files, so that a temporary file under any name would be
    // noticed.
    QCOMPARE(wz::test::readFile(target), QByteArray("an older chart"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({ "chart.piechart", "old.piechart" }));
    QVERIFY(asksToSave(*window_));
}

void TestMainWindow::closeQuestion_data()
{
    // An empty saveTo means that no file is chosen: with Save the file dialog is cancelled, and
    // with the other answers it does not appear.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");
    QTest::addColumn<bool>("closed");

    QTest::newRow("Save") << int(QMessageBox::Save) << "copy.piechart" << true;
    QTest::newRow("No") << int(QMessageBox::No) << QString() << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QString() << false;
    // Not saved after all: closing would lose the chart, so it stops.
    QTest::newRow("Save, then the file dialog cancelled")
        << int(QMessageBox::Save) << QString() << false;
    QTest::newRow("Save, then the copy failed")
        << int(QMessageBox::Save) << "plain-file/copy.piechart" << false;
}

void TestMainWindow::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, closed);

    // With a plain file of this name, "plain-file/copy.piechart" has no folder to go into and the
    // copy fails.
    wz::test::writeFile(path(QStringLiteral("plain-file")), "not a folder");
    QVERIFY(openModified());

    DialogScript script;
    script.pressButton(QMessageBox::StandardButton(answer));
    // The script follows the order of the dialogs: the question, then a file dialog only after
    // Save, then an error message only when the copy fails.
    if (answer == QMessageBox::Save && saveTo.isEmpty())
        script.cancelFileDialog();
    else if (answer == QMessageBox::Save)
        script.chooseFile(path(saveTo));
    if (saveTo.startsWith(QLatin1String("plain-file")))
        script.pressButton(QMessageBox::Ok);
    menuAction(*window_, QStringLiteral("&File/Close"))->trigger();

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    const DialogScript::Shown& question = script.shown().first();
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.title, QStringLiteral("Save piechart"));
    QCOMPARE(question.text, QStringLiteral("Do you want to save the current pie chart?"));
    QCOMPARE(isClosed(*window_), closed);
    // When closing was stopped, the chart has to be still on show and still count as unsaved, so
    // that the next attempt asks again.
    if (!closed) {
        QVERIFY(isShown(*window_));
        QVERIFY(asksToSave(*window_));
    }
    // The copy exists only where Save was answered and went through; No closes the chart without
    // writing one.
    QCOMPARE(QFileInfo::exists(path(QStringLiteral("copy.piechart"))), closed && !saveTo.isEmpty());
    // The working chart file stays.
    QVERIFY(QFileInfo::exists(chart_));
}

void TestMainWindow::cancelledQuestionStopsAction_data()
{
    QTest::addColumn<QString>("asking");
    QTest::addColumn<bool>("saveFirst");

    QTest::newRow("Exit, Cancel") << "&File/Exit" << false;
    QTest::newRow("Exit, Save and cancel the file dialog") << "&File/Exit" << true;
    QTest::newRow("Open, Cancel") << "&File/Open" << false;
    QTest::newRow("Open, Save and cancel the file dialog") << "&File/Open" << true;
}

void TestMainWindow::cancelledQuestionStopsAction()
{
    QFETCH(QString, asking);
    QFETCH(bool, saveFirst);

    // Shown first, because for Exit the result is judged by whether the window is still visible.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(openModified());

    DialogScript script;
    // Agreeing to save and then cancelling the file dialog must stop the action just as Cancel
    // does, since the chart has not been saved.
    if (saveFirst)
        script.pressButton(QMessageBox::Save).cancelFileDialog();
    else
        script.pressButton(QMessageBox::Cancel);
    menuAction(*window_, asking)->trigger();

    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    // For Open this also shows that the present chart stays when the question is cancelled, unlike
    // a cancelled file dialog with nothing to save.
    QVERIFY(window_->isVisible());
    QVERIFY(isShown(*window_));
    QVERIFY(asksToSave(*window_));

    // Answered No, Exit does close the window.
    if (asking.endsWith(QLatin1String("Exit"))) {
        DialogScript no;
        no.pressButton(QMessageBox::No);
        menuAction(*window_, asking)->trigger();
        QVERIFY(no.isComplete());
        QVERIFY(!window_->isVisible());
    }
}

void TestMainWindow::viewPreferences()
{
    QVERIFY(openChart(*window_, chart_));
    // Runs the dialog once and returns the values it showed before they were changed, so each call
    // also checks what the call before it stored. The captured references stay valid because the
    // dialog closes before trigger() returns.
    const auto runDialog = [this](int levels, double cutoff, const char* button) {
        QString seen;
        DialogScript script;
        script.answer("Vorlan::Viewer::ViewPreferencesDialog", [&](QWidget* dialog) {
            auto* levelBox = dialog->findChild<QSpinBox*>(QStringLiteral("maxLevelsSpinBox"));
            auto* cutoffBox
                = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("percentageCutoffSpinBox"));
            seen = QStringLiteral("%1 %2").arg(levelBox->value()).arg(cutoffBox->value());
            levelBox->setValue(levels);
            cutoffBox->setValue(cutoff);
            // Pressed last, after both values are set, because the click ends the dialog.
            dialog->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        menuAction(*window_, QStringLiteral("&View/Preferences"))->trigger();
        return script.isComplete() ? seen : QStringLiteral("not shown");
    };

    // The dialog starts at 5 levels and 0.5 %. With 2 levels and 35 % the root and beta are left:
    // alpha and gamma fall below the limit, and alpha's descendants lie too deep.
    QCOMPARE(runDialog(2, 35.0, "okButton"), QStringLiteral("5 0.5"));
    QCOMPARE(browserRows(*window_), QStringList({ "root", "root/beta" }));
    // The values typed here are dropped by Cancel, which the next call proves by still finding "2
    // 35".
    QCOMPARE(runDialog(1, 0.0, "cancelButton"), QStringLiteral("2 35"));
    QCOMPARE(browserRows(*window_), QStringList({ "root", "root/beta" }));
    // 0 levels leaves the builder's own limit of 10.
    QCOMPARE(runDialog(0, 0.0, "okButton"), QStringLiteral("2 35"));
    // A limit of 0 % hides nothing, so all seven nodes are back.
    QCOMPARE(browserRows(*window_).size(), 7);

    selectInBrowser(*window_, QStringLiteral("beta"));
    // The same values are confirmed again. OK still makes a new chart, so the selected slice is
    // gone and Step into is disabled.
    QCOMPARE(runDialog(0, 0.0, "okButton"), QStringLiteral("0 0"));
    QVERIFY(!viewOf(*window_)->getScene()->getSelectedItem());
    QVERIFY(!menuAction(*window_, QStringLiteral("&Navigation/Step into"))->isEnabled());
    QVERIFY(!asksToSave(*window_));
}

void TestMainWindow::appPreferencesStoredInSettings()
{
    // Like the helper in viewPreferences(), this returns the path the dialog showed on opening,
    // which tells what was stored before.
    const auto runDialog = [this](const QString& path, const char* button) {
        QString seen;
        DialogScript script;
        script.answer("Vorlan::Viewer::AppPreferencesDialog", [&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("pathLineEdit"));
            seen = edit->text();
            edit->setText(path);
            dialog->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        menuAction(*window_, QStringLiteral("&File/Preferences"))->trigger();
        return script.isComplete() ? seen : QStringLiteral("not shown");
    };
    const QString folder = path(QStringLiteral("data"));

    QCOMPARE(runDialog(folder, "okButton"), QString());
    // A settings object of the test's own reads the stored value, so the check does not depend on
    // what the window remembers.
    QSettings settings(QStringLiteral("qel"), QStringLiteral("vorlan-piechart"));
    QCOMPARE(settings.value(QStringLiteral("path")).toString(), folder);
    // Guards the user's own settings: the file has to lie in the configuration folder named by the
    // environment.
    QVERIFY(settings.fileName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    QCOMPARE(runDialog(QStringLiteral("/elsewhere"), "cancelButton"), folder);
    // sync() takes in what was written through other QSettings objects since the last read.
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("path")).toString(), folder);
    // An empty path can be confirmed as well and replaces the stored folder.
    QCOMPARE(runDialog(QString(), "okButton"), folder);
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("path")).toString(), QString());
}

void TestMainWindow::about()
{
    QWidget* parent = nullptr;
    DialogScript script;
    script.answer("Vorlan::App::AboutDialog", [&parent](QWidget* dialog) {
        // Noted while the dialog is open, as it may be gone once trigger() returns. accept() then
        // ends the modal dialog, without which trigger() would not come back.
        parent = dialog->parentWidget();
        static_cast<QDialog*>(dialog)->accept();
    });
    menuAction(*window_, QStringLiteral("&Help/About Vorlan"))->trigger();
    QVERIFY(script.isComplete());
    QCOMPARE(script.shown().first().title, QStringLiteral("About Vorlan Piechart"));
    QCOMPARE(parent, window_.get());
}

// As this class with Q_OBJECT is defined in a .cpp file, the moc file has to be included below for
// the test to link.
WZ_TEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
