#include "editor/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AskToSave.h"
#include "app/CreateAction.h"
#include "edit/PropertiesWidget.h"
#include "graphics/PaintTreeWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolBar>

#include <functional>

namespace Vorlan::Edit {

namespace {

// For messages only; reading and writing use the name as the dialog gave it.
QString shownName(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// A size beyond int, written out in full.
QString wholeNumber(double value)
{
    return QString::number(value, 'f', 0);
}

} // namespace

void MainWindow::Actions::setFileNew()
{
    // This switches Save off, so Save is enabled after it. createPieChart() leaves Save on, while
    // slotFileNew() switches it off again through setOpenState().
    setFileOpened();
    fileSave->setEnabled(true);
}

void MainWindow::Actions::setFileOpened()
{
    fileSave->setEnabled(false);
    fileSaveAs->setEnabled(true);
    fileImport->setEnabled(true);
    fileExport->setEnabled(true);
    editGroup->setEnabled(true);
    // Undo belongs to editGroup, so it is switched off after the group has been enabled.
    // slotUpdateUndo() switches it on once the scene reports a change.
    editUndo->setEnabled(false);
    editSubSpacesVisible->setEnabled(true);
}

// New, Open and Exit are left alone, so they stay usable without a chart. The subspace switch is
// not in editGroup and needs its own line.
void MainWindow::Actions::setFileClosed()
{
    fileSave->setEnabled(false);
    fileSaveAs->setEnabled(false);
    fileImport->setEnabled(false);
    fileExport->setEnabled(false);
    editGroup->setEnabled(false);
    editSubSpacesVisible->setEnabled(false);
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // The order matters: the docks create paintOptions_, which the scene is given next, and the
    // menus and tool bars list actions that createActions() must have made.
    createDockWindows();
    scene_.setToolOptionPaintTreeWidget(paintOptions_);
    createActions();
    createMenus();
    createToolBars();
    createMainArea();

    connect(&scene_, SIGNAL(signalSceneChanged()), this, SLOT(slotUpdateUndo()));
    connect(&scene_, SIGNAL(signalSceneChanged()), this, SLOT(slotUpdateSubSpaceVisible()));
    connect(&scene_, SIGNAL(signalSceneChanged()), this, SLOT(slotEnableSave()));

    // Resets the scene, the actions and the view, so all of them must exist by now.
    slotFileNew();
    setWindowTitle(QStringLiteral("Vorlan Piechart Editor"));
}

MainWindow::~MainWindow()
{
    // The dock became the parent of the scene's properties widget in createDockWindows(), so that
    // widget goes with it. Doing this here happens while scene_ still exists; the base class would
    // delete its children only after the members are gone.
    delete editDock_;
}

// Returns the window without showing it. A parent, if given, owns it; otherwise the caller has to
// delete it. Without a root the window keeps the empty chart that the constructor opened.
QWidget* MainWindow::openEditor(Viewer::PieChartItem* root, QWidget* parent)
{
    auto* window = new MainWindow(parent);
    if (root)
        window->createPieChart(root);
    return window;
}

void MainWindow::createDockWindows()
{
    editDock_ = new QDockWidget(tr("Edit"), this);
    editDock_->setWidget(scene_.getPropertiesWidget());
    addDockWidget(Qt::LeftDockWidgetArea, editDock_);

    auto* toolOptionsDock = new QDockWidget(tr("Tool options"), this);
    toolOptions_ = new QStackedWidget(toolOptionsDock);
    paintOptions_ = new wz::graphics::operation::PaintTreeWidget(toolOptions_);
    toolOptions_->addWidget(paintOptions_);
    toolOptionsDock->setWidget(toolOptions_);
    addDockWidget(Qt::RightDockWidgetArea, toolOptionsDock);
}

// The group is exclusive, as action groups are by default, so choosing one mode unchecks the
// previous one. setChecked() does not emit triggered, so checking an action here never runs its
// slot.
QAction* MainWindow::createCursorAction(
    const QString& text, const QString& icon, void (MainWindow::*slot)(), bool checked)
{
    QAction* action = wz::createAction(this, text, text, icon);
    action->setCheckable(true);
    action->setChecked(checked);
    actions_.cursorGroup->addAction(action);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void MainWindow::createActions()
{
    // The groups decide what the menus and tool bars show, in the order the actions are added.
    // Save as, Import, Export and Exit stay out of fileGroup and are put into the File menu one by
    // one, so they do not appear in the tool bar.
    actions_.fileGroup = new QActionGroup(this);
    actions_.editGroup = new QActionGroup(this);
    actions_.imageGroup = new QActionGroup(this);
    actions_.cursorGroup = new QActionGroup(this);
    actions_.helpGroup = new QActionGroup(this);

    actions_.fileNew = wz::createAction(this, tr("New"),
        tr("Creates a new chart from source files"), QStringLiteral(":/icons/document-new.svg"));
    connect(actions_.fileNew, &QAction::triggered, this, &MainWindow::slotFileNew);
    actions_.fileOpen = wz::createAction(this, tr("Open"), tr("Open previously saved charts"),
        QStringLiteral(":/icons/document-open.svg"));
    connect(actions_.fileOpen, &QAction::triggered, this, &MainWindow::slotFileOpen);
    actions_.fileSave = wz::createAction(this, tr("Save"), tr("Save current piechart in file"),
        QStringLiteral(":/icons/document-save-as.svg"));
    connect(actions_.fileSave, &QAction::triggered, this, &MainWindow::slotFileSave);
    actions_.fileSaveAs = wz::createAction(this, tr("Save as"), tr("Save current piechart in file"),
        QStringLiteral(":/icons/document-save-as.svg"));
    connect(actions_.fileSaveAs, &QAction::triggered, this, &MainWindow::slotFileSaveAs);
    actions_.fileImport = wz::createAction(this, tr("Import"), tr("Import piechart"), QString());
    connect(actions_.fileImport, &QAction::triggered, this, &MainWindow::slotFileImport);
    actions_.fileExport = wz::createAction(this, tr("Export"), tr("Export image"), QString());
    connect(actions_.fileExport, &QAction::triggered, this, &MainWindow::slotFileExport);
    actions_.appExit = wz::createAction(
        this, tr("Exit"), tr("Exit Vorlan"), QStringLiteral(":/icons/app-exit.svg"));
    connect(actions_.appExit, &QAction::triggered, this, &QWidget::close);
    actions_.fileGroup->addAction(actions_.fileNew);
    actions_.fileGroup->addAction(actions_.fileOpen);
    actions_.fileGroup->addAction(actions_.fileSave);

    actions_.editUndo = wz::createAction(
        this, tr("Undo"), tr("Undo changes"), QStringLiteral(":/icons/edit-undo.svg"));
    connect(actions_.editUndo, &QAction::triggered, this, &MainWindow::slotEditUndo);
    actions_.editGroup->addAction(actions_.editUndo);
    actions_.editSubSpacesVisible = wz::createAction(this, tr("Subspaces visible"),
        tr("Subspaces visible"), QStringLiteral(":/icons/icon-subspace-visible.svg"));
    actions_.editSubSpacesVisible->setCheckable(true);
    // Checked before the connection is made, so this first change does not reach the scene.
    actions_.editSubSpacesVisible->setChecked(true);
    // toggled is also emitted when slotUpdateSubSpaceVisible() changes the check mark, so the
    // scene then gets its own value back. It is not emitted for an unchanged value, which ends the
    // round trip.
    connect(actions_.editSubSpacesVisible, SIGNAL(toggled(bool)), &scene_,
        SLOT(slotEditSubSpacesVisible(bool)));

    createCursorActions();

    actions_.imageFitCanvas = wz::createAction(
        this, tr("Fit canvas"), tr("Fit the canvas"), QStringLiteral(":/icons/image-fit.svg"));
    connect(actions_.imageFitCanvas, SIGNAL(triggered()), &scene_, SLOT(slotFitCanvas()));
    actions_.imageGroup->addAction(actions_.imageFitCanvas);

    actions_.helpAbout = wz::createAction(this, tr("About Vorlan"), tr("About Vorlan"),
        QStringLiteral(":/icons/vorlan-piechart.svg"));
    connect(actions_.helpAbout, &QAction::triggered, this, &MainWindow::slotHelpAbout);
    actions_.helpGroup->addAction(actions_.helpAbout);
}

// The order of creation is the order of the modes in the Edit menu and in the tool bar, since both
// list cursorGroup.
void MainWindow::createCursorActions()
{
    actions_.cursorSelection = createCursorAction(tr("Selection mode"),
        QStringLiteral(":/icons/icon-cursor.svg"), &MainWindow::slotEditCursorModeSelection, true);
    actions_.cursorPaint = createCursorAction(tr("Paint mode"),
        QStringLiteral(":/icons/icon-bucket.svg"), &MainWindow::slotEditCursorModePaint);
    actions_.cursorAddArcBracket
        = createCursorAction(tr("Add arc bracket"), QStringLiteral(":/icons/icon-arcbracket.svg"),
            &MainWindow::slotEditCursorModeAddArcBracket);
    actions_.cursorAddArcText = createCursorAction(tr("Add arc text"),
        QStringLiteral(":/icons/icon-arctext.svg"), &MainWindow::slotEditCursorModeAddArcText);
    actions_.cursorAddRectText = createCursorAction(tr("Add orthogonal text"),
        QStringLiteral(":/icons/icon-recttext.svg"), &MainWindow::slotEditCursorModeAddRectText);
    actions_.cursorAddElbowText = createCursorAction(tr("Add elbow text"),
        QStringLiteral(":/icons/icon-elbow.svg"), &MainWindow::slotEditCursorModeAddElbowText);
    actions_.cursorAddLine = createCursorAction(tr("Add line"),
        QStringLiteral(":/icons/icon-line.svg"), &MainWindow::slotEditCursorModeAddLine);
    actions_.cursorAddSubSpace = createCursorAction(tr("Add subspace"),
        QStringLiteral(":/icons/icon-subspace.svg"), &MainWindow::slotEditCursorModeAddSubSpace);
}

// actions() returns the group's members as they are at this moment; an action added to a group
// later would not show up in the menu.
void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions(actions_.fileGroup->actions());
    file->addAction(actions_.fileSaveAs);
    file->addSeparator();
    file->addAction(actions_.fileImport);
    file->addAction(actions_.fileExport);
    file->addSeparator();
    file->addAction(actions_.appExit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addActions(actions_.editGroup->actions());
    edit->addSeparator();
    edit->addAction(actions_.editSubSpacesVisible);
    edit->addSeparator();
    edit->addActions(actions_.cursorGroup->actions());

    menuBar()->addMenu(tr("&Image"))->addActions(actions_.imageGroup->actions());
    menuBar()->addMenu(tr("&Help"))->addActions(actions_.helpGroup->actions());
}

void MainWindow::createToolBars()
{
    addToolBar(tr("&File"))->addActions(actions_.fileGroup->actions());
    QToolBar* edit = addToolBar(tr("&Edit"));
    edit->addAction(actions_.editUndo);
    edit->addAction(actions_.editSubSpacesVisible);
    addToolBar(tr("&Cursor mode"))->addActions(actions_.cursorGroup->actions());
    addToolBar(tr("&Image"))->addActions(actions_.imageGroup->actions());
}

void MainWindow::createMainArea()
{
    view_ = new QGraphicsView(&scene_, this);
    setCentralWidget(view_);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the chart could not be closed. On success the
    // chart is already gone from the scene when the event is accepted.
    if (slotFileClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::createPieChart(Viewer::PieChartItem* root)
{
    scene_.slotCreatePieChart(root);
    // The chart was handed over in memory and is in no file yet, so it counts as modified and
    // closing it can offer to save it.
    fileHandler_.setModified();
    actions_.setFileNew();
    slotEnableSave();
}

// Returns false, with chart, handler and actions untouched, when askToSave() returns false;
// callers must then give up what they were about to do. An unmodified chart is closed without a
// question.
bool MainWindow::slotFileClose()
{
    if (fileHandler_.shouldSave()
        && !wz::askToSave(this, tr("Save piechart"),
            tr("Do you want to save the current piechart?"), [this] { return save(); }))
        return false;
    setClosedState();
    return true;
}

void MainWindow::setClosedState()
{
    // The handler is closed before the scene is reset, so that a change signal during the reset
    // finds no open chart in slotEnableSave() and marks nothing as modified. The actions come
    // after the reset for a like reason: slotUpdateUndo() could otherwise have the last word.
    fileHandler_.setClosed();
    scene_.reset();
    actions_.setFileClosed();
    view_->setEnabled(false);
}

void MainWindow::setOpenState()
{
    view_->setEnabled(true);
    slotDisableSave();
}

// Safe to call with a chart open: the old one is closed first, and if that is refused it stays as
// it was.
void MainWindow::slotFileNew()
{
    if (!slotFileClose())
        return;
    fileHandler_.setOpened(QString());
    actions_.setFileNew();
    setOpenState();
}

void MainWindow::slotFileOpen()
{
    // The current chart is closed before the dialog appears, so a cancelled dialog or a failed
    // read leaves the window in the state of setClosedState(), with New and Open still available.
    if (!slotFileClose())
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Load file"));
    if (fileName.isEmpty())
        return;
    if (!readChartFile(tr("Problem opening file"), fileName,
            [this, &fileName] { scene_.loadFromFile(Scene::getFileInfo(fileName)); }))
        return;
    // Set only after the load: until then the handler is closed, and change signals sent while
    // loading do not mark the chart as modified. The two calls below also undo what such signals
    // did to the Undo and Save actions.
    fileHandler_.setOpened(fileName);
    actions_.setFileOpened();
    setOpenState();
}

void MainWindow::slotFileSave()
{
    save();
}

void MainWindow::slotFileSaveAs()
{
    saveAs();
}

// True when nothing had to be written, or it was.
bool MainWindow::save()
{
    // Asked first, so that a chart that needs a name gets the dialog whether or not it has
    // changes.
    if (fileHandler_.shouldSaveAs())
        return saveAs();
    if (!fileHandler_.shouldSave())
        return true;
    if (!saveTo(fileHandler_.getFileName()))
        return false;
    // Reached only after a successful write; after a failed one the chart still counts as modified
    // and Save stays enabled.
    fileHandler_.setSaved();
    slotDisableSave();
    return true;
}

bool MainWindow::saveAs()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save file"));
    // A cancelled dialog returns false just as a failed write does, so save() never reports a
    // chart as written when it was not.
    if (fileName.isEmpty() || !saveTo(fileName))
        return false;
    fileHandler_.setSaved(fileName);
    slotDisableSave();
    return true;
}

// Touches neither the handler nor the Save action: save() and saveAs() update both once this has
// returned true.
bool MainWindow::saveTo(const QString& fileName)
{
    try {
        scene_.saveToFile(Scene::getFileInfo(fileName));
        return true;
    } catch (const wz::JsonDataFile::Exception&) {
        QMessageBox::warning(this, tr("Problem saving file"),
            tr("The pie chart couldn't be written to %1.").arg(shownName(fileName)));
        return false;
    }
}

// Runs the given read and turns its failure into a message titled by the caller. The special
// exceptions must be caught before their base class, or their texts would never be used;
// FileOpenException falls through to the last handler. The descriptor is checked before the
// version, so a file wrong in both is reported as no pie chart.
bool MainWindow::readChartFile(
    const QString& title, const QString& fileName, const std::function<void()>& read)
{
    const QString name = shownName(fileName);
    QString text;
    try {
        read();
        return true;
    } catch (const wz::JsonDataFile::WrongDescriptorException&) {
        text = tr("The file %1 is not a Vorlan pie chart.").arg(name);
    } catch (const wz::JsonDataFile::DifferentVersionException&) {
        text = tr("The file %1 holds a pie chart of another version; this editor reads version %2.")
                   .arg(name)
                   .arg(Scene::VERSION);
    } catch (const wz::JsonDataFile::Exception&) {
        text = tr("The file %1 couldn't be read.").arg(name);
    }
    QMessageBox::warning(this, title, text);
    return false;
}

void MainWindow::slotFileImport()
{
    const QString fileName = QFileDialog::getOpenFileName(
        this, tr("Import vorlan piechart"), QString(), tr("Piecharts (*.pie);;All files (*)"));
    if (fileName.isEmpty())
        return;
    // Unlike slotFileOpen(), this neither closes the current chart nor gives the handler a new
    // name, so a later Save still goes to the file of the current chart.
    if (!readChartFile(tr("Problem importing file"), fileName,
            [this, &fileName] { scene_.importFromFile(Scene::getFileInfo(fileName)); }))
        return;
    slotUpdateUndo();
    // Imported content is an unsaved change to the open chart.
    slotEnableSave();
}

void MainWindow::slotFileExport()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Export image"), QString(), tr("Images (*.png *.svg)"));
    if (!fileName.isEmpty())
        exportTo(fileName);
}

void MainWindow::exportTo(const QString& fileName)
{
    const QString name = shownName(fileName);
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix == QLatin1String("svg")) {
        if (!scene_.saveToSvg(fileName))
            warnExport(svgFailure(name));
    } else if (suffix == QLatin1String("png")) {
        if (!scene_.saveToPng(fileName))
            warnExport(pngFailure(name));
    } else {
        warnExport(
            tr("Nothing was written to %1: an image's name must end in .png or .svg.").arg(name));
    }
}

// A failed export has left the canvas fitted, so its size is the image's.
QString MainWindow::svgFailure(const QString& name) const
{
    const QSizeF size = scene_.exportSize();
    if (!Scene::isTooLargeForSvg(size))
        return unwritten(name);
    return tr("Nothing was written to %1: the image of %2 x %3 units is too large, an SVG image "
              "can be at most %4 units wide and high.")
        .arg(name)
        .arg(wholeNumber(size.width()))
        .arg(wholeNumber(size.height()))
        .arg(Scene::largestSvgSide);
}

QString MainWindow::pngFailure(const QString& name) const
{
    const QSizeF size = scene_.exportSize();
    if (!Scene::isTooLargeForPng(size))
        return unwritten(name);
    return tr("Nothing was written to %1: the image of %2 x %3 pixels is too large, a PNG image "
              "can be at most %4 pixels wide and high and hold at most %5 pixels.")
        .arg(name)
        .arg(wholeNumber(size.width()))
        .arg(wholeNumber(size.height()))
        .arg(Scene::largestPngSide)
        .arg(Scene::mostPngPixels);
}

QString MainWindow::unwritten(const QString& name)
{
    return tr("The image couldn't be written to %1.").arg(name);
}

void MainWindow::warnExport(const QString& text)
{
    QMessageBox::warning(this, tr("Problem exporting image"), text);
}

void MainWindow::slotEditUndo()
{
    scene_.slotUndo();
}

void MainWindow::setViewCursor(const QCursor& cursor)
{
    // The cursor goes on the viewport, the child widget that covers the view's drawing area and
    // receives the mouse there.
    view_->viewport()->setCursor(cursor);
}

void MainWindow::setAddCursor(const QString& name)
{
    // The hot spot is the top left pixel of the image. The name is the bare file name of a
    // resource: "line" loads :/cursor/line.png.
    setViewCursor(QCursor(QPixmap(QStringLiteral(":/cursor/%1.png").arg(name)), 0, 0));
}

void MainWindow::slotEditCursorModeSelection()
{
    scene_.setCursorModeSelection();
    // Drops the cursor that another mode has set, so the viewport shows the inherited one again.
    view_->viewport()->unsetCursor();
}

void MainWindow::slotEditCursorModePaint()
{
    scene_.setCursorModePaint();
    // The hot spot lies 2 pixels from the left and 23 from the top of the 32 by 32 picture, so a
    // click counts there and not at the corner. A different picture or size needs a new hot spot.
    setViewCursor(QCursor(QIcon(QStringLiteral(":/icons/icon-bucket.svg")).pixmap(32, 32), 2, 23));
    // The other modes do not touch the tool options, so this page stays in front after leaving
    // paint mode.
    toolOptions_->setCurrentWidget(paintOptions_);
}

void MainWindow::slotEditCursorModeAddArcBracket()
{
    scene_.setCursorModeAddArcBracket();
    setAddCursor(QStringLiteral("arcbracket"));
}

void MainWindow::slotEditCursorModeAddArcText()
{
    scene_.setCursorModeAddArcText();
    setAddCursor(QStringLiteral("arctext"));
}

void MainWindow::slotEditCursorModeAddRectText()
{
    scene_.setCursorModeAddRectText();
    // The image's name differs from that of the mode; it has to match the resource.
    setAddCursor(QStringLiteral("simpletext"));
}

void MainWindow::slotEditCursorModeAddElbowText()
{
    scene_.setCursorModeAddElbowText();
    setAddCursor(QStringLiteral("elbowtext"));
}

void MainWindow::slotEditCursorModeAddLine()
{
    scene_.setCursorModeAddLine();
    setAddCursor(QStringLiteral("line"));
}

void MainWindow::slotEditCursorModeAddSubSpace()
{
    scene_.setCursorModeAddSubSpace();
    setAddCursor(QStringLiteral("subspace"));
}

void MainWindow::slotHelpAbout()
{
    App::AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::slotUpdateUndo()
{
    // Runs on each change signal and after an import, so Undo follows the scene's own answer and
    // no state is kept here.
    actions_.editUndo->setEnabled(scene_.hasChanged());
}

void MainWindow::slotUpdateSubSpaceVisible()
{
    actions_.editSubSpacesVisible->setChecked(scene_.getSubSpaceVisible());
}

// Changes the action only, not the handler's record of changes; save(), saveAs() and the slots
// that open a chart update the handler before they get here.
void MainWindow::slotDisableSave()
{
    actions_.fileSave->setEnabled(false);
}

void MainWindow::slotEnableSave()
{
    // Without an open chart a change signal must not mark anything as modified, or the next close
    // would ask to save a chart that is not there.
    if (!fileHandler_.isOpened())
        return;
    fileHandler_.setModified();
    actions_.fileSave->setEnabled(true);
}

} // namespace Vorlan::Edit
