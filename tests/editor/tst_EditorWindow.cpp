// The editor window, every dialog answered by a script: its actions and docks, the document
// states, the close question, the chart files it opens, saves and imports, the images it
// exports, and its closing together with the viewer.

#include "edit/PropertiesWidget.h"
#include "editor/EditorScene.h"
#include "editor/Handler.h"
#include "editor/MainWindow.h"
#include "graphics/PaintTreeWidget.h"
#include "resources/Resources.h"
#include "tests/editor/ViewerChart.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MenuActions.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/SaveQuestion.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_MainWindowSupport.h"
#include "viewer/MainWindow.h"
#include "viewer/View.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

using Vorlan::Edit::MainWindow;
using Vorlan::Edit::Scene;
using wz::test::asksToSave;
using wz::test::DialogScript;
using wz::test::menuAction;

namespace {

// Title of the question a window puts up before it drops an unsaved chart; closeQuestion and
// viewerCloseAsksEditors compare the box shown with it.
const QString saveQuestion = QStringLiteral("Save piechart");

// Takes the first graphics view found below the window. The helpers that build on it use the
// result unchecked, so a window without a view would crash the test instead of failing it.
QGraphicsView* viewOf(QMainWindow& window)
{
    return window.findChild<QGraphicsView*>();
}

// The static_cast holds for editor windows only, so don't pass the viewer here; docksAndView
// proves the scene's type once with a dynamic_cast.
Scene& sceneOf(QMainWindow& window)
{
    return *static_cast<Scene*>(viewOf(window)->scene());
}

// The chart's items, handles left out.
int itemCount(QMainWindow& window)
{
    Scene& scene = sceneOf(window);
    int count = 0;
    // The manager gives id 0 for a graphics item it doesn't hold, and that is how handles drop out
    // of the count. Chart items have ids from 1 up.
    for (QGraphicsItem* item : scene.items())
        count += scene.getManager().getId(item) != 0 ? 1 : 0;
    return count;
}

// The path is the menu title and the action text joined by a slash, with the ampersand of the
// title kept, as in "&File/Save".
bool isEnabled(QMainWindow& window, const QString& path)
{
    return menuAction(window, path)->isEnabled();
}

// Set up the DialogScript before calling this: a dialog the action opens has to be answered while
// trigger() is still running.
void trigger(QMainWindow& window, const QString& path)
{
    menuAction(window, path)->trigger();
}

// Runs the action with the dialogs answered as scripted; true when they all came up and
// nothing else did.
bool runScripted(QMainWindow& window, const QString& path, DialogScript& script)
{
    // The script is read right after the action returns, so an action that put its dialog off
    // until later would count as incomplete.
    trigger(window, path);
    return script.isComplete();
}

// One file dialog, answered with this name. A warning about the file is one dialog more than
// scripted and makes the result false, so true also means that no error was reported.
bool chooseFileFor(QMainWindow& window, const QString& path, const QString& fileName)
{
    DialogScript script;
    script.chooseFile(fileName);
    return runScripted(window, path, script);
}

// The texts of the warning boxes that came up.
QStringList warnings(const DialogScript& script)
{
    QStringList texts;
    for (const DialogScript::Shown& shown : script.shown()) {
        if (shown.icon == QMessageBox::Warning)
            texts.append(shown.text);
    }
    return texts;
}

// Exactly one warning, and it contains the full path as the platform writes it. No warning or a
// second one fails the check, so a refusal reported twice is noticed too.
bool namesFile(const QStringList& texts, const QString& fileName)
{
    return texts.size() == 1 && texts.first().contains(QDir::toNativeSeparators(fileName));
}

// The point is in viewport coordinates. A scroll area gets its mouse input through the viewport,
// so the click is sent there and not to the view itself.
void clickAt(QGraphicsView& view, const QPoint& point)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

// A line added by a click on empty canvas.
void addLine(MainWindow& window)
{
    trigger(window, QStringLiteral("&Edit/Add line"));
    clickAt(*viewOf(window), QPoint(5, 5));
    // Back to selection mode, so that later clicks and keys in the test don't add another item.
    trigger(window, QStringLiteral("&Edit/Selection mode"));
}

// A chart file with a header and no items. chartFile("vorlan-viewer", 1) gives {"descriptor":
// "vorlan-viewer", "version": 1, "data": []}.
QByteArray chartFile(const QString& descriptor, int version)
{
    return QStringLiteral(R"({"descriptor": "%1", "version": %2, "data": []})")
        .arg(descriptor)
        .arg(version)
        .toUtf8();
}

// The comparison includes alpha, so a transparent pixel counts as not white. An image without
// pixels passes, which is why the caller checks the size first.
bool isWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return false;
        }
    }
    return true;
}

// The kinds of file that both Open and Import have to turn down; openRefuses_data makes a row of
// each for the two tests.
enum class Refused { OtherDescriptor, OtherVersion, NotJson, Fifo };

// Makes a file the editor must refuse; false when the file system takes no such file.
bool makeRefusedFile(Refused kind, const QString& fileName)
{
    switch (kind) {
    case Refused::OtherDescriptor:
        wz::test::writeFile(fileName, chartFile(QStringLiteral("vorlan-viewer"), 1));
        return true;
    case Refused::OtherVersion:
        // The descriptor is the one a saved chart carries, so the version is the header field left
        // to refuse.
        wz::test::writeFile(fileName, chartFile(QStringLiteral("vorlan-piechart"), 2));
        return true;
    case Refused::NotJson:
        wz::test::writeFile(fileName, "not a chart");
        return true;
    case Refused::Fifo:
        // Opening a FIFO to read waits for a writer, and none comes here. An editor that opened it
        // like a plain file would hang, not just show a wrong message.
        return wz::test::makeFifo(fileName);
    }
    // Reached for none of the enumerators; it only gives the function a result on every path.
    return false;
}

} // namespace

// Lets QTest hold these types in data columns and QFETCH read them back. The macro has to stand
// outside any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Refused)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestEditorWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, since the windows and the expected images in the cursor
    // rows both read from the ":/" resource paths.
    void initTestCase() { wz::initResources(); }
    void init();
    void cleanup();

    void actionTexts_data();
    void actionTexts();
    void menusAndToolBars();
    void docksAndView();
    void freshWindow();
    void actionStates_data();
    void actionStates();
    void cursors_data();
    void cursors();
    void about();

    void closeQuestion_data();
    void closeQuestion();
    void openRefuses_data();
    void openRefuses();
    void importRefuses_data();
    void importRefuses();
    void importTwiceUndoOnce();
    void saveAndOpenKeepTheChart();

    void exportTruncatesSize();
    void exportEmptyCanvas();
    void exportShowsNoHandles();
    void exportRefuses_data();
    void exportRefuses();

    void closedCanvasTakesNoEdits();
    void closeStopsWhenSaveFails_data();
    void closeStopsWhenSaveFails();
    void failedSaveAsKeepsNoName();
    void failedSaveKeepsFile();
    void viewerCloseAsksEditors_data();
    void viewerCloseAsksEditors();
    void destroyedWhileTyping();

private:
    // A name inside this test's own temporary folder. The file need not exist, and a name such as
    // "missing/chart.pie" gives a path whose folder isn't there.
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Hands the viewer's chart to the editor as a raw pointer; chart_ keeps the ownership.
    // Afterwards the chart has four items, its root is selected, and it counts as unsaved without
    // a name.
    void takeOver() { window_->createPieChart(chart_->root.get()); }
    // Saves the taken-over chart under that name and starts a new one.
    void writeChart(const QString& fileName);
    // Runs the first so many entries of a fixed list, each one building on the state the one
    // before it left.
    void runSteps(int steps);

    // Members are destroyed in reverse order, so the window goes first and the folder last, the
    // same order that cleanup() uses.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<wz::test::ViewerChart> chart_;
    std::unique_ptr<MainWindow> window_;
};

// Runs before every test and every data row, so each starts with an empty folder, an untouched
// chart and a new window. A failed check here keeps that test from running.
void TestEditorWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    chart_ = std::make_unique<wz::test::ViewerChart>();
    window_ = std::make_unique<MainWindow>(nullptr);
    // A fixed size, so that the clicks at (5, 5) and at the viewport's centre land on two
    // different spots of the canvas.
    window_->resize(800, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestEditorWindow::cleanup()
{
    // The window goes before the chart it may have taken over and before the folder its files lie
    // in. Tests that already reset the window leave a null pointer, for which this does nothing.
    window_.reset();
    chart_.reset();
    dir_.reset();
}

void TestEditorWindow::writeChart(const QString& fileName)
{
    takeOver();
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Save as"), fileName));
    // The chart was saved a moment ago, so New has nothing to ask and runs without a script. The
    // window is left with an empty chart that has no name, while the file stays in the folder.
    trigger(*window_, QStringLiteral("&File/New"));
}

void TestEditorWindow::actionTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");

    // The path doubles as the row's name, so a failing row says which action it was. Actions are
    // plain and unchecked unless a row says otherwise.
    const auto row = [](const QString& name, const QString& tip, const QString& icon,
                         bool checkable = false, bool checked = false) {
        QTest::newRow(qPrintable(name)) << name << tip << icon << checkable << checked;
    };
    row("&File/New", "Creates a new chart from source files", ":/icons/document-new.svg");
    row("&File/Open", "Open previously saved charts", ":/icons/document-open.svg");
    row("&File/Save", "Save current piechart in file", ":/icons/document-save-as.svg");
    row("&File/Save as", "Save current piechart in file", ":/icons/document-save-as.svg");
    // A null icon name stands for an action without an icon, as here and for Export.
    row("&File/Import", "Import piechart", QString());
    row("&File/Export", "Export image", QString());
    row("&File/Exit", "Exit Vorlan", ":/icons/app-exit.svg");
    row("&Edit/Undo", "Undo changes", ":/icons/edit-undo.svg");
    // Subspaces visible and Selection mode are the two actions checked in a new window; the other
    // cursor modes are checkable but off.
    row("&Edit/Subspaces visible", "Subspaces visible", ":/icons/icon-subspace-visible.svg", true,
        true);
    row("&Edit/Selection mode", "Selection mode", ":/icons/icon-cursor.svg", true, true);
    row("&Edit/Paint mode", "Paint mode", ":/icons/icon-bucket.svg", true);
    row("&Edit/Add arc bracket", "Add arc bracket", ":/icons/icon-arcbracket.svg", true);
    row("&Edit/Add arc text", "Add arc text", ":/icons/icon-arctext.svg", true);
    row("&Edit/Add orthogonal text", "Add orthogonal text", ":/icons/icon-recttext.svg", true);
    row("&Edit/Add elbow text", "Add elbow text", ":/icons/icon-elbow.svg", true);
    row("&Edit/Add line", "Add line", ":/icons/icon-line.svg", true);
    row("&Edit/Add subspace", "Add subspace", ":/icons/icon-subspace.svg", true);
    row("&Image/Fit canvas", "Fit the canvas", ":/icons/image-fit.svg");
    row("&Help/About Vorlan", "About Vorlan", ":/icons/vorlan-piechart.svg");
}

void TestEditorWindow::actionTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, statusTip);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);

    QAction* found = menuAction(*window_, name);
    // The checked state is compared here because compareAction isn't given it.
    QCOMPARE(found->isChecked(), checked);
    wz::test::compareAction(*found, statusTip, icon, checkable);
}

void TestEditorWindow::menusAndToolBars()
{
    // The Edit menu and the cursor toolbar must offer the same modes in the same order, so both
    // listings are built from this one text.
    const QString cursorModes = QStringLiteral(
        "Selection mode,Paint mode,Add arc bracket,Add arc text,Add orthogonal text,"
        "Add elbow text,Add line,Add subspace");
    // Each entry is a menu title followed by its actions in order; "-" is a separator. Adding,
    // moving or renaming an action means changing the list here and, if it has a button, the
    // toolbar list below.
    QCOMPARE(wz::test::menuListing(*window_),
        QStringList({ "&File: New,Open,Save,Save as,-,Import,Export,-,Exit",
            "&Edit: Undo,-,Subspaces visible,-," + cursorModes, "&Image: Fit canvas",
            "&Help: About Vorlan" }));

    QCOMPARE(wz::test::toolBarListing(*window_),
        QStringList({ "&File: New,Open,Save", "&Edit: Undo,Subspaces visible",
            "&Cursor mode: " + cursorModes, "&Image: Fit canvas" }));
}

void TestEditorWindow::docksAndView()
{
    // findChildren returns children in the order they were added, so the indexes below also fix
    // which dock is created first.
    const QList<QDockWidget*> docks = window_->findChildren<QDockWidget*>();
    QCOMPARE(docks.size(), 2);
    QCOMPARE(docks.at(0)->windowTitle(), QStringLiteral("Edit"));
    QCOMPARE(window_->dockWidgetArea(docks.at(0)), Qt::LeftDockWidgetArea);
    QVERIFY(qobject_cast<wz::edit::PropertiesWidget*>(docks.at(0)->widget()));
    QCOMPARE(docks.at(1)->windowTitle(), QStringLiteral("Tool options"));
    QCOMPARE(window_->dockWidgetArea(docks.at(1)), Qt::RightDockWidgetArea);
    auto* toolOptions = qobject_cast<QStackedWidget*>(docks.at(1)->widget());
    QVERIFY(toolOptions);
    // The stack holds the paint tree and no other page, so modes without options have no page of
    // their own.
    QCOMPARE(toolOptions->count(), 1);
    QVERIFY(qobject_cast<wz::graphics::operation::PaintTreeWidget*>(toolOptions->widget(0)));
    QCOMPARE(window_->centralWidget(), viewOf(*window_));
    QVERIFY(dynamic_cast<Scene*>(viewOf(*window_)->scene()));
    // Looked up with findChild because QMainWindow::statusBar() would create a status bar when
    // there is none.
    QVERIFY(!window_->findChild<QStatusBar*>());
}

void TestEditorWindow::freshWindow()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vorlan Piechart Editor"));
    QCOMPARE(itemCount(*window_), 0);
    QVERIFY(!isEnabled(*window_, QStringLiteral("&File/Save")));
    QVERIFY(!isEnabled(*window_, QStringLiteral("&Edit/Undo")));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save as")));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Import")));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Export")));
    QVERIFY(viewOf(*window_)->isEnabled());

    // Nothing to save: closing asks nothing and only hides the window.
    DialogScript script;
    // The script is empty, so isComplete() holds only if no dialog came up. close() hides the
    // window without deleting it, which is why it can still be asked afterwards.
    QVERIFY(window_->close());
    QVERIFY(script.isComplete());
    QVERIFY(!window_->isVisible());
}

// The rows follow one chart through its life: a row with n steps has gone through the first n
// entries of runSteps, so a new step in the middle shifts the numbers of the rows after it.
void TestEditorWindow::actionStates_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("asks");

    // Enabled in every state, even with no chart open.
    const QStringList always = { "&File/New", "&File/Open", "&File/Exit", "&Edit/Selection mode",
        "&Edit/Paint mode", "&Edit/Add arc bracket", "&Edit/Add arc text",
        "&Edit/Add orthogonal text", "&Edit/Add elbow text", "&Edit/Add line", "&Edit/Add subspace",
        "&Image/Fit canvas", "&Help/About Vorlan" };
    // These four need an open chart, empty or not; they go off once the chart is closed.
    const QStringList open = always
        + QStringList { "&File/Save as", "&File/Import", "&File/Export",
              "&Edit/Subspaces visible" };
    const QString save = QStringLiteral("&File/Save");
    const QString undo = QStringLiteral("&Edit/Undo");

    QTest::newRow("new") << 0 << open << false;
    // Taking a chart over makes it unsaved but isn't a step that can be undone, so Save comes on
    // and Undo stays off.
    QTest::newRow("taken over") << 1 << open + QStringList(save) << true;
    QTest::newRow("item added") << 2 << open + QStringList { save, undo } << true;
    // Undo takes back the line, but the taken-over chart itself has still not been saved, so Save
    // stays on and closing still asks.
    QTest::newRow("undone") << 3 << open + QStringList(save) << true;
    QTest::newRow("saved") << 4 << open << false;
    QTest::newRow("opened") << 5 << open << false;
    QTest::newRow("closed by a cancelled Open") << 6 << always << false;
}

void TestEditorWindow::runSteps(int steps)
{
    // The order matters: Undo needs the line added before it, and Open reads the chart.pie that
    // Save as wrote and meets a chart with nothing left to save.
    const std::function<void()> stepList[] = {
        [this] { takeOver(); },
        [this] { addLine(*window_); },
        [this] { trigger(*window_, QStringLiteral("&Edit/Undo")); },
        [this] {
            QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Save as"), path("chart.pie")));
        },
        [this] {
            QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Open"), path("chart.pie")));
        },
        [this] {
            // The chart is closed before the file dialog comes up, so cancelling the dialog leaves
            // the window with no chart at all.
            DialogScript script;
            script.cancelFileDialog();
            QVERIFY(runScripted(*window_, QStringLiteral("&File/Open"), script));
        },
    };
    // The list has six entries, so steps may run from 0 to 6. A failed QVERIFY inside a step
    // leaves only that step's lambda; the test is marked as failed, but the following steps still
    // run.
    for (int i = 0; i < steps; ++i)
        stepList[i]();
}

void TestEditorWindow::actionStates()
{
    QFETCH(int, steps);
    QFETCH(QStringList, enabled);
    QFETCH(bool, asks);

    runSteps(steps);
    QStringList actual = wz::test::enabledMenuActionPaths(*window_);
    // Both lists are sorted, so only the set of enabled actions counts and not the order of the
    // menus, which menusAndToolBars checks.
    actual.sort();
    enabled.sort();
    QCOMPARE(actual, enabled);
    QCOMPARE(asksToSave(*window_), asks);
}

void TestEditorWindow::cursors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QPoint>("hotSpot");

    // An empty image means the plain arrow cursor, which has no picture or hot spot to compare.
    QTest::newRow("selection") << "&Edit/Selection mode" << QString() << QPoint();
    // The paint cursor is drawn from its action's icon and points with (2, 23) of its 32 by 32
    // pixels. The modes that add items use pictures of their own and point with the top left
    // corner.
    QTest::newRow("paint") << "&Edit/Paint mode"
                           << ":/icons/icon-bucket.svg" << QPoint(2, 23);
    QTest::newRow("arc bracket") << "&Edit/Add arc bracket"
                                 << ":/cursor/arcbracket.png" << QPoint(0, 0);
    QTest::newRow("arc text") << "&Edit/Add arc text"
                              << ":/cursor/arctext.png" << QPoint(0, 0);
    QTest::newRow("rect text") << "&Edit/Add orthogonal text"
                               << ":/cursor/simpletext.png" << QPoint(0, 0);
    QTest::newRow("elbow text") << "&Edit/Add elbow text"
                                << ":/cursor/elbowtext.png" << QPoint(0, 0);
    QTest::newRow("line") << "&Edit/Add line"
                          << ":/cursor/line.png" << QPoint(0, 0);
    QTest::newRow("subspace") << "&Edit/Add subspace"
                              << ":/cursor/subspace.png" << QPoint(0, 0);
}

void TestEditorWindow::cursors()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QPoint, hotSpot);

    // From another mode, so that every switch shows.
    trigger(*window_,
        name == QLatin1String("&Edit/Add line") ? QStringLiteral("&Edit/Paint mode")
                                                : QStringLiteral("&Edit/Add line"));
    trigger(*window_, name);
    QVERIFY(menuAction(*window_, name)->isChecked());
    const QCursor cursor = viewOf(*window_)->viewport()->cursor();
    if (image.isEmpty()) {
        QCOMPARE(cursor.shape(), Qt::ArrowCursor);
        return;
    }
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), hotSpot);
    const QImage expected = image.endsWith(QLatin1String(".svg"))
        ? QIcon(image).pixmap(32, 32).toImage()
        : QImage(image);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    // A pixmap holds premultiplied pixels, and how premultiplying rounds depends on the
    // processor; undoing it would magnify that rounding. Both sides are premultiplied alike.
    QCOMPARE(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    if (name == QLatin1String("&Edit/Paint mode")) {
        auto* toolOptions = window_->findChild<QStackedWidget*>();
        QVERIFY(
            qobject_cast<wz::graphics::operation::PaintTreeWidget*>(toolOptions->currentWidget()));
    }
}

void TestEditorWindow::about()
{
    DialogScript script;
    script.answer("Vorlan::App::AboutDialog",
        [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    QVERIFY(runScripted(*window_, QStringLiteral("&Help/About Vorlan"), script));
    // The dialog must be gone once the action returns. Otherwise each use would leave one more
    // dialog living as the window's child.
    QVERIFY(!window_->findChild<QDialog*>());
}

void TestEditorWindow::closeQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Save") << QMessageBox::Save << true;
    QTest::newRow("No") << QMessageBox::No << true;
    QTest::newRow("Cancel") << QMessageBox::Cancel << false;
}

// Closes an unsaved chart with each answer and checks the window, the canvas and the folder
// afterwards. A chart without a name makes Save open a file dialog as a second step.
void TestEditorWindow::closeQuestion()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closed);
    takeOver();
    // Counted before closing, since a closed window has an empty canvas and only Cancel is
    // expected to keep these items.
    const int items = itemCount(*window_);

    DialogScript script;
    script.pressButton(answer);
    if (answer == QMessageBox::Save)
        script.chooseFile(path("chart.pie"));
    // close() returns false when the window refuses the close event, which is what Cancel has to
    // bring about.
    QCOMPARE(window_->close(), closed);
    QVERIFY(script.isComplete());
    QCOMPARE(script.shown().first().title, saveQuestion);
    QCOMPARE(
        script.shown().first().text, QStringLiteral("Do you want to save the current piechart?"));

    QCOMPARE(window_->isVisible(), !closed);
    QCOMPARE(itemCount(*window_), closed ? 0 : items);
    QCOMPARE(QFileInfo::exists(path("chart.pie")), answer == QMessageBox::Save);
    // After Cancel the chart must still count as unsaved, or the next close would drop it without
    // asking.
    if (!closed)
        QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));
}

void TestEditorWindow::openRefuses_data()
{
    QTest::addColumn<Refused>("kind");
    QTest::newRow("another descriptor") << Refused::OtherDescriptor;
    QTest::newRow("another version") << Refused::OtherVersion;
    QTest::newRow("no JSON") << Refused::NotJson;
    QTest::newRow("no regular file") << Refused::Fifo;
}

// The chart shown before was closed by the Open; a refused file leaves it closed.
void TestEditorWindow::openRefuses()
{
    QFETCH(Refused, kind);
    const QString fileName = path("refused.pie");
    // The kinds that are ordinary files can always be made as far as this check goes; only the
    // FIFO depends on the file system, so only its row can be skipped.
    if (!makeRefusedFile(kind, fileName))
        QSKIP("the temporary folder takes no such file");
    takeOver();

    DialogScript script;
    // The answers come in the order of the dialogs: the question about the unsaved chart, the file
    // dialog, then the warning about the refused file.
    script.pressButton(QMessageBox::No);
    script.chooseFile(fileName);
    script.pressButton(QMessageBox::Ok);
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Open"), script));

    QVERIFY2(namesFile(warnings(script), fileName), qPrintable(warnings(script).join('\n')));
    QCOMPARE(itemCount(*window_), 0);
    // The same state as after a cancelled Open: no items, no Save as, a disabled canvas and
    // nothing to ask about.
    QVERIFY(!isEnabled(*window_, QStringLiteral("&File/Save as")));
    QVERIFY(!viewOf(*window_)->isEnabled());
    QVERIFY(!asksToSave(*window_));
}

void TestEditorWindow::importRefuses_data()
{
    // Import has to refuse the same files as Open, so a kind added there is tested here too.
    openRefuses_data();
}

// Unlike Open, Import adds to the current chart and doesn't close it. So no save question comes
// first, and after a refusal the chart must be just as it was.
void TestEditorWindow::importRefuses()
{
    QFETCH(Refused, kind);
    const QString fileName = path("refused.pie");
    if (!makeRefusedFile(kind, fileName))
        QSKIP("the temporary folder takes no such file");
    takeOver();
    const int items = itemCount(*window_);

    DialogScript script;
    script.chooseFile(fileName);
    script.pressButton(QMessageBox::Ok);
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Import"), script));

    QVERIFY2(namesFile(warnings(script), fileName), qPrintable(warnings(script).join('\n')));
    QCOMPARE(itemCount(*window_), items);
    // False although the taken-over chart is unsaved: hasChanged() speaks of edits in the scene,
    // not of whether the chart still needs saving.
    QVERIFY(!sceneOf(*window_).hasChanged());
    QVERIFY(!isEnabled(*window_, QStringLiteral("&Edit/Undo")));
}

// The file holds four items. The first import gives ids 1 to 4, the second must give its copies
// new ones, 5 to 8, and one Undo must take back a whole import and not a single item.
void TestEditorWindow::importTwiceUndoOnce()
{
    const QString fileName = path("chart.pie");
    writeChart(fileName);

    DialogScript script;
    // The first import also checks the dialog's title and filters; the second only needs the file
    // name.
    script.answer("QFileDialog", [fileName](QWidget* dialog) {
        auto* fileDialog = static_cast<QFileDialog*>(dialog);
        QCOMPARE(fileDialog->windowTitle(), QStringLiteral("Import vorlan piechart"));
        QCOMPARE(fileDialog->nameFilters(), QStringList({ "Piecharts (*.pie)", "All files (*)" }));
        DialogScript::typeFileAndAccept(dialog, fileName);
    });
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Import"), script));
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Import"), fileName));
    QCOMPARE(itemCount(*window_), 8);
    QVERIFY(isEnabled(*window_, QStringLiteral("&Edit/Undo")));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));
    QVERIFY(sceneOf(*window_).getManager().getItem(8));

    trigger(*window_, QStringLiteral("&Edit/Undo"));
    QCOMPARE(itemCount(*window_), 4);
    // Id 4 is the last item of the first import and id 5 the first of the second, so this pair
    // shows which import was undone.
    QVERIFY(sceneOf(*window_).getManager().getItem(4));
    QVERIFY(!sceneOf(*window_).getManager().getItem(5));
    // The first import is still there to be undone.
    QVERIFY(isEnabled(*window_, QStringLiteral("&Edit/Undo")));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));
    // Imported into a chart without a name: saving asks for one.
    QVERIFY(asksToSave(*window_));
}

void TestEditorWindow::saveAndOpenKeepTheChart()
{
    const QString fileName = path("chart.pie");
    takeOver();
    addLine(*window_);
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Save as"), fileName));
    // Kept so that the Save further down can be shown to have changed the file.
    const QByteArray saved = wz::test::readFile(fileName);
    QVERIFY(saved.contains("\"vorlan-piechart\""));

    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Open"), fileName));
    // The four items of the taken-over chart and the added line.
    QCOMPARE(itemCount(*window_), 5);
    QVERIFY(!sceneOf(*window_).hasChanged());

    // A change, saved over the opened file without a dialog.
    addLine(*window_);
    // An empty script: Open has given the chart its name, so Save has no reason to show a dialog.
    DialogScript script;
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Save"), script));
    QVERIFY(wz::test::readFile(fileName) != saved);
    QVERIFY(!isEnabled(*window_, QStringLiteral("&File/Save")));
    QVERIFY(!asksToSave(*window_));
}

// Makes a canvas 300.6 wide and expects an image 300 pixels wide. Rounding to nearest or rounding
// up would give 301.
void TestEditorWindow::exportTruncatesSize()
{
    addLine(*window_);
    Scene& scene = sceneOf(*window_);
    // One id leads to two objects: the graphics item, which has the bounds, and the editable item,
    // which has the properties. The new window was empty, so the line has id 1.
    QGraphicsItem* line = scene.getManager().getGraphicsItem(1);
    const auto editable = scene.getManager().getItem(1);
    const double endX = editable->getPropertyValue(QStringLiteral("end.x")).toDouble();
    const double width = line->sceneBoundingRect().width();
    // The canvas is the items' bounds grown by 11 on every side.
    editable->setPropertyValue(QStringLiteral("end.x"), endX + 300.6 - 22 - width);

    const QString fileName = path("wide.png");
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Export"), fileName));
    // A tolerance, because the width is a sum of doubles; it is far smaller than the 0.6 the test
    // depends on.
    QVERIFY(qAbs(scene.sceneRect().width() - 300.6) < 1e-6);
    QCOMPARE(QImage(fileName).width(), 300);
}

void TestEditorWindow::exportEmptyCanvas()
{
    const QString fileName = path("empty.png");
    DialogScript script;
    script.answer("QFileDialog", [fileName](QWidget* dialog) {
        auto* fileDialog = static_cast<QFileDialog*>(dialog);
        QCOMPARE(fileDialog->windowTitle(), QStringLiteral("Export image"));
        QCOMPARE(fileDialog->nameFilters(), QStringList({ "Images (*.png *.svg)" }));
        DialogScript::typeFileAndAccept(dialog, fileName);
    });
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Export"), script));
    const QImage image(fileName);
    // No items means bounds of size 0, so only the margin of 11 on each side is left: 0 + 2 * 11 =
    // 22.
    QCOMPARE(image.size(), QSize(22, 22));
    QVERIFY(isWhite(image));
    // An export isn't an edit, so the empty chart must still close without a question.
    QVERIFY(!asksToSave(*window_));
}

// The taken-over root is selected; its handles show neither in the image nor in its size.
void TestEditorWindow::exportShowsNoHandles()
{
    takeOver();
    Scene& scene = sceneOf(*window_);
    QVERIFY(!scene.getHandlers().empty());
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Export"), path("selected.png")));
    // The export may leave the handles out of the picture but must not drop them or the selection
    // they belong to.
    QVERIFY(!scene.getHandlers().empty());

    // Paint mode removes the handles, so the second export shows the chart as it looks without
    // any. Equal images then mean that neither the pixels nor the size took the handles in.
    trigger(*window_, QStringLiteral("&Edit/Paint mode"));
    QVERIFY(scene.getHandlers().empty());
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Export"), path("plain.png")));
    QCOMPARE(QImage(path("selected.png")), QImage(path("plain.png")));
}

void TestEditorWindow::exportRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("fullDisk");
    // Where an added line ends, stretching the canvas; none when null.
    QTest::addColumn<QPointF>("lineEnd");
    // What the warning says is wrong.
    QTest::addColumn<QString>("reason");

    const QString suffix = QStringLiteral("must end in .png or .svg");
    const QString unwritable = QStringLiteral("couldn't be written");
    const QString pngTooLarge = QStringLiteral("pixels is too large");
    const QPointF none;
    const QPointF beyondInt(2.4e9, 0);
    QTest::newRow("suffix in capitals") << "chart.SVG" << false << false << none << suffix;
    QTest::newRow("no suffix") << "chart" << false << false << none << suffix;
    QTest::newRow("other suffix over a file") << "chart.pie" << true << false << none << suffix;
    QTest::newRow("png in a missing folder")
        << "missing/chart.png" << false << false << none << unwritable;
    QTest::newRow("svg in a missing folder")
        << "missing/chart.svg" << false << false << none << unwritable;
    QTest::newRow("png on a full disk") << "chart.png" << true << true << none << unwritable;
    QTest::newRow("svg on a full disk") << "chart.svg" << true << true << none << unwritable;
    QTest::newRow("png too wide") << "chart.png" << true << false << QPointF(40000, 0)
                                  << pngTooLarge;
    QTest::newRow("png wider than int") << "chart.png" << true << false << beyondInt << pngTooLarge;
    QTest::newRow("png of too many pixels")
        << "chart.png" << true << false << QPointF(20000, 20000) << "hold at most 268435456 pixels";
    QTest::newRow("svg wider than int")
        << "chart.svg" << true << false << beyondInt << "units is too large";
}

// Nothing is written, an existing file stays whole, and a warning names the file.
void TestEditorWindow::exportRefuses()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(bool, fullDisk);
    QFETCH(QPointF, lineEnd);
    QFETCH(QString, reason);
    takeOver();
    if (!lineEnd.isNull()) {
        addLine(*window_);
        const auto line = sceneOf(*window_).getManager().getItem(5);
        line->setPropertyValue(QStringLiteral("end.x"), lineEnd.x());
        line->setPropertyValue(QStringLiteral("end.y"), lineEnd.y());
    }
    const QString fileName = path(name);
    const QByteArray content(4096, 'x');
    if (existing)
        wz::test::writeFile(fileName, content);
    const QStringList before = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden);

    DialogScript script;
    script.answer("QFileDialog", [fileName](QWidget* dialog) {
        static_cast<QFileDialog*>(dialog)->setOption(QFileDialog::DontConfirmOverwrite);
        DialogScript::typeFileAndAccept(dialog, fileName);
    });
    script.pressButton(QMessageBox::Ok);
    {
        std::unique_ptr<wz::test::FileSizeLimit> limit;
        if (fullDisk)
            limit = std::make_unique<wz::test::FileSizeLimit>(64);
        trigger(*window_, QStringLiteral("&File/Export"));
    }
    QVERIFY(script.isComplete());

    QVERIFY2(namesFile(warnings(script), fileName), qPrintable(warnings(script).join('\n')));
    QVERIFY2(warnings(script).first().contains(reason), qPrintable(warnings(script).first()));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    if (existing)
        QCOMPARE(wz::test::readFile(fileName), content);
    QVERIFY(asksToSave(*window_));
}

// Fault: a closed chart took clicks, Delete and Subspaces visible, and Save came on.
void TestEditorWindow::closedCanvasTakesNoEdits()
{
    DialogScript script;
    // A cancelled Open is the short way to a window without a chart, as in the last row of
    // actionStates.
    script.cancelFileDialog();
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Open"), script));
    QGraphicsView& view = *viewOf(*window_);
    const QStringList modes = { "&Edit/Selection mode", "&Edit/Paint mode", "&Edit/Add arc bracket",
        "&Edit/Add arc text", "&Edit/Add orthogonal text", "&Edit/Add elbow text", "&Edit/Add line",
        "&Edit/Add subspace" };
    // Each mode gets two clicks, since it may do something else on a second click or at another
    // spot; in none of them may an item appear.
    for (const QString& mode : modes) {
        trigger(*window_, mode);
        clickAt(view, view.viewport()->rect().center());
        clickAt(view, QPoint(5, 5));
    }
    // Delete is tried in selection mode, with the key sent to the viewport as the clicks were.
    trigger(*window_, QStringLiteral("&Edit/Selection mode"));
    QTest::keyClick(view.viewport(), Qt::Key_Delete);
    // As the user toggles it: through its tool button.
    QAction* subSpaces = menuAction(*window_, QStringLiteral("&Edit/Subspaces visible"));
    // Index 1 is the Edit toolbar; menusAndToolBars fixes the order as File, Edit, Cursor mode,
    // Image.
    QWidget* toggle = window_->findChildren<QToolBar*>().at(1)->widgetForAction(subSpaces);
    QTest::mouseClick(toggle, Qt::LeftButton);

    QCOMPARE(itemCount(*window_), 0);
    // The action and the scene each keep this setting, so both are checked: neither may have moved
    // without the other.
    QVERIFY(subSpaces->isChecked());
    QVERIFY(sceneOf(*window_).getSubSpaceVisible());
    QVERIFY(!sceneOf(*window_).hasChanged());
    QVERIFY(!isEnabled(*window_, QStringLiteral("&File/Save")));
    QVERIFY(!isEnabled(*window_, QStringLiteral("&Edit/Undo")));
    QVERIFY(!asksToSave(*window_));
}

// Both ways of leaving a chart, Exit and New, are paired with both ways for the save to come to
// nothing.
void TestEditorWindow::closeStopsWhenSaveFails_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("saveAsCancelled");
    QTest::newRow("Exit, Save as cancelled") << "&File/Exit" << true;
    QTest::newRow("Exit, save failed") << "&File/Exit" << false;
    QTest::newRow("New, Save as cancelled") << "&File/New" << true;
    QTest::newRow("New, save failed") << "&File/New" << false;
}

// Fault: Save in the close question, then no save, dropped the chart all the same.
void TestEditorWindow::closeStopsWhenSaveFails()
{
    QFETCH(QString, closing);
    QFETCH(bool, saveAsCancelled);
    takeOver();
    const int items = itemCount(*window_);

    DialogScript script;
    script.pressButton(QMessageBox::Save);
    if (saveAsCancelled) {
        script.cancelFileDialog();
    } else {
        // The folder doesn't exist, so the save fails after a name was chosen and a warning
        // follows, which needs an answer of its own. A cancelled dialog brings no warning.
        script.chooseFile(path("missing/chart.pie"));
        script.pressButton(QMessageBox::Ok);
    }
    QVERIFY(runScripted(*window_, closing, script));

    // Everything must stand as before the attempt: the window open, the items in place and the
    // chart still unsaved.
    QVERIFY(window_->isVisible());
    QCOMPARE(itemCount(*window_), items);
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));
    QVERIFY(asksToSave(*window_));
    // The failed save must not have created the folder to make room for the file.
    QVERIFY(!QFileInfo::exists(path("missing")));
}

// Fault: a failed save counted as saved.
void TestEditorWindow::failedSaveAsKeepsNoName()
{
    takeOver();
    const QString fileName = path("missing/chart.pie");
    DialogScript script;
    script.chooseFile(fileName);
    script.pressButton(QMessageBox::Ok);
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Save as"), script));
    QVERIFY(namesFile(warnings(script), fileName));
    // The last box shown is the warning; the file dialog came before it.
    QCOMPARE(script.shown().last().title, QStringLiteral("Problem saving file"));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));

    // Still without a name: Save asks for one.
    DialogScript again;
    // That a file dialog comes up at all is the proof that the failed name wasn't kept. Cancelling
    // it must leave the chart unsaved as well.
    again.cancelFileDialog();
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Save"), again));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));
}

void TestEditorWindow::failedSaveKeepsFile()
{
    const QString fileName = path("chart.pie");
    writeChart(fileName);
    // Opening the file gives the chart its name, so the Save below writes straight to it. The
    // added line makes the chart unsaved, for Save is off without a change.
    QVERIFY(chooseFileFor(*window_, QStringLiteral("&File/Open"), fileName));
    addLine(*window_);
    const QByteArray before = wz::test::readFile(fileName);

    DialogScript script;
    script.pressButton(QMessageBox::Ok);
    {
        // Holds only within this block, so the second Save further down can succeed.
        const wz::test::FileSizeLimit limit(64);
        trigger(*window_, QStringLiteral("&File/Save"));
    }
    QVERIFY(script.isComplete());
    QVERIFY(namesFile(warnings(script), fileName));
    QCOMPARE(wz::test::readFile(fileName), before);
    // The chart must be the only file in the folder: a failed save may leave no partial or hidden
    // file beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList("chart.pie"));
    QVERIFY(isEnabled(*window_, QStringLiteral("&File/Save")));

    // The old name stays: the next Save writes it without a dialog.
    DialogScript again;
    QVERIFY(runScripted(*window_, QStringLiteral("&File/Save"), again));
    QVERIFY(wz::test::readFile(fileName) != before);
    QVERIFY(!isEnabled(*window_, QStringLiteral("&File/Save")));
}

void TestEditorWindow::viewerCloseAsksEditors_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("No") << QMessageBox::No;
    QTest::newRow("Cancel") << QMessageBox::Cancel;
}

// Fault: closing the viewer dropped its editors' unsaved charts without a question.
void TestEditorWindow::viewerCloseAsksEditors()
{
    QFETCH(QMessageBox::StandardButton, answer);
    // The fixture's own editor isn't needed here; with it gone, the editor the viewer opens is the
    // only one.
    window_.reset();
    const QString chartFile = path("viewer.piechart");
    wz::test::writeChartOntology(chartFile, wz::test::smallChart());
    Vorlan::Viewer::MainWindow viewer(nullptr);
    // The viewer is handed the function that opens an editor. The window it makes becomes the
    // viewer's child, which is how the test finds it below.
    viewer.setEditorOpener(&MainWindow::openEditor);
    viewer.show();
    QVERIFY(chooseFileFor(viewer, QStringLiteral("&File/Open"), chartFile));
    trigger(viewer, QStringLiteral("&Tools/Editor"));
    const QList<MainWindow*> editors = viewer.findChildren<MainWindow*>();
    QCOMPARE(editors.size(), 1);
    MainWindow& editor = *editors.first();
    QVERIFY(editor.isVisible());
    const int items = itemCount(editor);
    QCOMPARE(items, 7);

    DialogScript script;
    script.pressButton(answer);
    const bool closed = viewer.close();
    QVERIFY(script.isComplete());
    // One editor with an unsaved chart gives one question; the viewer adds none of its own.
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().title, saveQuestion);

    // Cancel in an editor's question must stop the whole closing: both windows stay visible and
    // both keep their charts. No lets both go.
    const bool cancelled = answer == QMessageBox::Cancel;
    QCOMPARE(closed, !cancelled);
    QCOMPARE(viewer.isVisible(), cancelled);
    QCOMPARE(editor.isVisible(), cancelled);
    // The editor can still be asked after closing: it is only hidden, and it lives as long as the
    // viewer, which is a local of this test.
    QCOMPARE(itemCount(editor), cancelled ? items : 0);
    QCOMPARE(viewer.findChild<Vorlan::Viewer::View*>()->scene()->items().isEmpty(), !cancelled);
}

// The sheet's unfinished edit must not apply into the scene's undo history while the window
// goes; the sanitizer build reports it if it does.
void TestEditorWindow::destroyedWhileTyping()
{
    takeOver();
    auto* sheet = window_->findChild<wz::edit::PropertiesWidget*>();
    // The taken-over root is selected, so the sheet has something to edit and is enabled.
    QVERIFY(sheet->isEnabled());
    QLineEdit* field = nullptr;
    for (QLineEdit* edit : sheet->findChildren<QLineEdit*>()) {
        // The field is found by its content, the root's text, because the sheet's fields aren't
        // told apart here in any other way.
        if (edit->text() == QLatin1String("root"))
            field = edit;
    }
    QVERIFY(field);
    window_->activateWindow();
    // A field gets keyboard focus only in an active window. Without focus there would be no
    // unfinished edit that the closing window could finish by taking the focus away.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // No Return follows, so the new text is in the field but not yet applied.
    QTest::keyClicks(field, QStringLiteral(" half typed"));

    // Destroyed here and not in cleanup(), so that a crash belongs to this test. Nothing is
    // compared afterwards: the test passes if the window goes without one.
    window_.reset();
}

// The test class is defined in this source file and has Q_OBJECT, so the moc output must be
// included after it, as the next line does.
WZ_TEST_MAIN(TestEditorWindow)
#include "tst_EditorWindow.moc"
