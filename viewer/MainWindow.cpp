#include "viewer/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AskToSave.h"
#include "app/CreateAction.h"
#include "app/MultiProgressWidget.h"
#include "app/Settings.h"
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceMgtaxaText.h"
#include "ontology/SourceQiimeText.h"
#include "ontology/StagedFile.h"
#include "viewer/AppPreferencesDialog.h"
#include "viewer/Browser.h"
#include "viewer/BuildNcbiPiechartAsyncTask.h"
#include "viewer/NewPiechartWizard.h"
#include "viewer/PieChartBuilder.h"
#include "viewer/PieChartItem.h"
#include "viewer/Scene.h"
#include "viewer/View.h"
#include "viewer/ViewPreferencesDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <malloc.h>

#include <utility>

namespace Vorlan::Viewer {

namespace {

// Refusals of Open beside the ontology handle's own; all read as "not a chart file".
class OntologyEmptyException : public Qel::Ontology::Ontology::Exception { };
// Both derive from the ontology's own exception, so the first catch in slotFileOpen() takes them
// and the general one is left for other failures.
class OntologyNotCounterException : public Qel::Ontology::Ontology::Exception { };

bool isSameFile(const QString& first, const QString& second)
{
    // Canonical paths have links and ".." resolved, so "a/../x.piechart" and "x.piechart" compare
    // equal. A path that does not exist gives an empty string; without the check for it, two
    // missing files would count as the same one.
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

// Writes the copy beside the target and renames it into place only when it is complete,
// so a failure leaves whatever stood at the target untouched.
bool copyFile(const QString& source, const QString& target)
{
    QFile input(source);
    wz::StagedFile output(target);
    if (!input.open(QIODevice::ReadOnly) || !output.open())
        return false;
    // 1 << 20 is 1048576 bytes, so a file of 2.5 MiB is copied in three passes, the last one of
    // 524288 bytes. Memory use stays at one chunk however large the chart is.
    constexpr qint64 chunkSize = 1 << 20;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(chunkSize);
        // Before the end of the input an empty chunk means a failed read, and without this test
        // the loop could spin forever. A short write, as on a full disk, also ends the copy before
        // the commit.
        if (chunk.isEmpty() || output.device().write(chunk) != chunk.size())
            return false;
    }
    // The error is tested first, so a copy cut short by a read error is not committed. An empty
    // input skips the loop and commits an empty file.
    return input.error() == QFileDevice::NoError && output.commit();
}

// One fixed name in the data folder: each New works on the same file, so a built chart lasts only
// until the next successful build unless it is saved elsewhere.
const QString targetFileName = QStringLiteral("target.piechart");
const QString ncbiOntologyFileName = QStringLiteral("ncbi.ontology");

// A taxon-id list or an MG-taxa table: their ids need the NCBI taxonomy.
std::unique_ptr<Qel::Ontology::Source> makeNcbiSource(const QWizard& wizard)
{
    using Field = NewPiechartWizard::Field;
    if (wizard.field(Field::inputTypeTaxids).toBool()) {
        auto source = std::make_unique<Qel::Ontology::SourceFrequencies>();
        source->fileName = wizard.field(Field::taxidsSourceFilename).toString();
        // The format field is a yes or no choice: true reads one column, false reads two.
        source->columns = wizard.field(Field::taxidsSourceFormatId).toBool() ? 1 : 2;
        return source;
    }
    auto source = std::make_unique<Qel::Ontology::SourceMgtaxaText>();
    source->fileName = wizard.field(Field::mgtaxaSourceFilename).toString();
    return source;
}

// A Krona text or a QIIME table, which carry their own tree.
std::unique_ptr<Qel::Ontology::Source> makeOwnTreeSource(const QWizard& wizard)
{
    using Field = NewPiechartWizard::Field;
    if (wizard.field(Field::inputTypeKrona).toBool()) {
        auto source = std::make_unique<Qel::Ontology::SourceKronaText>();
        source->fileName = wizard.field(Field::kronaSourceFilename).toString();
        return source;
    }
    // What is not Krona is taken for QIIME, so the caller must have ruled out the two NCBI kinds
    // first.
    auto source = std::make_unique<Qel::Ontology::SourceQiimeText>();
    source->fileName = wizard.field(Field::qiimeSourceFilename).toString();
    source->column = wizard.field(Field::qiimeSourceColumn).toInt();
    source->countScale = 10000.0;
    return source;
}

// The input kind as the wizard offers it.
QString kindName(const QWizard& wizard)
{
    using Field = NewPiechartWizard::Field;
    // Tests three of the four kinds and leaves QIIME as the remainder, which holds because exactly
    // one input button is checked.
    if (wizard.field(Field::inputTypeTaxids).toBool())
        return MainWindow::tr("a list of NCBI taxon ids");
    if (wizard.field(Field::inputTypeMgtaxa).toBool())
        return MainWindow::tr("an MgTaxa file");
    if (wizard.field(Field::inputTypeKrona).toBool())
        return MainWindow::tr("a Krona file");
    return MainWindow::tr("a QIIME file");
}

// For the warning that no line of the user's file gave a count.
QString nothingCountedText(const QWizard& wizard, const Qel::Ontology::Source& source)
{
    return MainWindow::tr(
        "No line of %1 gave a count when read as %2, so there is no chart to show.")
        .arg(QDir::toNativeSeparators(source.getDescription()), kindName(wizard));
}

} // namespace

// Leaves the Editor action alone, since that depends on an opener and not on an open chart.
void MainWindow::Actions::setFileOpened()
{
    fileSaveAs->setEnabled(true);
    fileClose->setEnabled(true);
    navigationGroup->setEnabled(true);
    viewGroup->setEnabled(true);
}

void MainWindow::Actions::setFileClosed()
{
    fileSaveAs->setEnabled(false);
    fileClose->setEnabled(false);
    navigationGroup->setEnabled(false);
    viewGroup->setEnabled(false);
}

// Must run after setFileOpened(): an action in a disabled group stays disabled even when it is
// enabled by itself.
void MainWindow::Actions::updateNavigation(bool atRoot)
{
    navigationGoRoot->setEnabled(!atRoot);
    navigationStepOut->setEnabled(!atRoot);
    // A regenerated chart starts without a selection, so there is nothing to step into until
    // slotSelectItem() reports an id.
    navigationStepInto->setEnabled(false);
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // The order matters: menus and toolbars copy the action groups, and connectSelection() needs
    // the browser and the view that the two calls before it create.
    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    createDockWindows();
    createMainArea();
    connectSelection();
    setWindowTitle(QStringLiteral("Vorlan Piechart Viewer"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vorlan-piechart.svg")));
    placeOnScreen();
    // Starts the window in the same state that Close leaves, with the actions that need a chart
    // disabled. It touches the actions, the view and the browser, so it comes after all of them
    // exist.
    slotFileClose();
}

// Left to the layout, the window opens at its minimum, too small to show a chart. A size
// the caller sets before showing it still decides.
void MainWindow::placeOnScreen()
{
    const QRect available = screen()->availableGeometry();
    // On an available area of 1920 by 1080 at the origin the size becomes 1280 by 720 and the top
    // left corner 320, 180.
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, available.size() * 2 / 3, available));
}

// A task that still runs (after a cancel) removes its files when destroyed, so it is
// waited for. Its wait for the download runs in its own thread, so this cannot deadlock.
MainWindow::~MainWindow()
{
    if (!buildTask_)
        return;
    if (buildTask_->isRunning())
        buildTask_->slotSetCancelled();
    // Destroying a QThread that still runs aborts the program. The delete also emits destroyed,
    // which calls forgetBuildTask() on this window while its members still exist.
    buildTask_->wait();
    delete buildTask_;
}

void MainWindow::createActions()
{
    actions_.fileNew = wz::createAction(this, tr("New"),
        tr("Creates a new chart from source files"), QStringLiteral(":/icons/document-new.svg"));
    connect(actions_.fileNew, &QAction::triggered, this, &MainWindow::slotFileNew);
    actions_.fileOpen = wz::createAction(this, tr("Open"), tr("Open previously saved charts"),
        QStringLiteral(":/icons/document-open.svg"));
    connect(actions_.fileOpen, &QAction::triggered, this, &MainWindow::slotFileOpen);
    actions_.fileSaveAs = wz::createAction(this, tr("Save as"), tr("Save current piechart in file"),
        QStringLiteral(":/icons/document-save-as.svg"));
    connect(actions_.fileSaveAs, &QAction::triggered, this, &MainWindow::slotFileSaveAs);
    actions_.fileClose
        = wz::createAction(this, tr("Close"), tr("Close current piechart"), QString());
    connect(actions_.fileClose, &QAction::triggered, this, &MainWindow::slotFileClose);
    actions_.appPreferences = wz::createAction(this, tr("Preferences"),
        tr("Application preferences"), QStringLiteral(":/icons/preferences-desktop.svg"));
    connect(actions_.appPreferences, &QAction::triggered, this, &MainWindow::slotAppPreferences);
    actions_.appExit = wz::createAction(
        this, tr("Exit"), tr("Exit Vorlan"), QStringLiteral(":/icons/app-exit.svg"));
    connect(actions_.appExit, &QAction::triggered, this, &QWidget::close);
    actions_.navigationStepInto = wz::createAction(this, tr("Step into"),
        tr("Re-generate the taxonomy pie charts with selected taxon as root."),
        QStringLiteral(":/icons/go-down.svg"));
    connect(actions_.navigationStepInto, &QAction::triggered, this,
        &MainWindow::slotNavigationStepInto);
    actions_.navigationGoRoot = wz::createAction(this, tr("Go to root taxon"),
        tr("Re-generate the root taxonomy pie charts."), QStringLiteral(":/icons/go-top.svg"));
    connect(
        actions_.navigationGoRoot, &QAction::triggered, this, &MainWindow::slotNavigationGoRoot);
    actions_.navigationStepOut = wz::createAction(this, tr("Step out"),
        tr("Go to the parent of the current taxon."), QStringLiteral(":/icons/go-up.svg"));
    connect(
        actions_.navigationStepOut, &QAction::triggered, this, &MainWindow::slotNavigationStepOut);
    actions_.viewPreferences
        = wz::createAction(this, tr("Preferences"), tr("Fit the current chart in the window."),
            QStringLiteral(":/icons/preferences-desktop.svg"));
    connect(actions_.viewPreferences, &QAction::triggered, this, &MainWindow::slotViewPreferences);
    actions_.toolsEditor
        = wz::createAction(this, tr("Editor"), tr("Open pie chart editor for the current chart."),
            QStringLiteral(":/icons/launch-editor.svg"));
    connect(actions_.toolsEditor, &QAction::triggered, this, &MainWindow::slotToolsEditor);
    // Enabled once an editor opener is set.
    actions_.toolsEditor->setEnabled(false);
    actions_.helpAbout = wz::createAction(this, tr("About Vorlan"), tr("About Vorlan"),
        QStringLiteral(":/icons/vorlan-piechart.svg"));
    connect(actions_.helpAbout, &QAction::triggered, this, &MainWindow::slotHelpAbout);

    // The groups serve two ends: menus and toolbars take their actions in the order added here,
    // and a whole group can be switched at once. Close, the application preferences and Exit are
    // in no group, so they are added to the File menu by hand and have no toolbar button.
    actions_.fileGroup = new QActionGroup(this);
    actions_.fileGroup->addAction(actions_.fileNew);
    actions_.fileGroup->addAction(actions_.fileOpen);
    actions_.fileGroup->addAction(actions_.fileSaveAs);
    actions_.navigationGroup = new QActionGroup(this);
    actions_.navigationGroup->addAction(actions_.navigationGoRoot);
    actions_.navigationGroup->addAction(actions_.navigationStepOut);
    actions_.navigationGroup->addAction(actions_.navigationStepInto);
    actions_.viewGroup = new QActionGroup(this);
    actions_.viewGroup->addAction(actions_.viewPreferences);
    actions_.toolsGroup = new QActionGroup(this);
    actions_.toolsGroup->addAction(actions_.toolsEditor);
    actions_.helpGroup = new QActionGroup(this);
    actions_.helpGroup->addAction(actions_.helpAbout);
}

void MainWindow::createMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addActions(actions_.fileGroup->actions());
    fileMenu->addAction(actions_.fileClose);
    fileMenu->addSeparator();
    fileMenu->addAction(actions_.appPreferences);
    fileMenu->addSeparator();
    fileMenu->addAction(actions_.appExit);
    menuBar()->addMenu(tr("&Navigation"))->addActions(actions_.navigationGroup->actions());
    menuBar()->addMenu(tr("&View"))->addActions(actions_.viewGroup->actions());
    menuBar()->addMenu(tr("&Tools"))->addActions(actions_.toolsGroup->actions());
    menuBar()->addMenu(tr("&Help"))->addActions(actions_.helpGroup->actions());
}

void MainWindow::createToolBars()
{
    addToolBar(tr("&File"))->addActions(actions_.fileGroup->actions());
    addToolBar(tr("&Navigation"))->addActions(actions_.navigationGroup->actions());
    addToolBar(tr("&View"))->addActions(actions_.viewGroup->actions());
    addToolBar(tr("&Tools"))->addActions(actions_.toolsGroup->actions());
}

void MainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Taxonomy classification."));
}

void MainWindow::createDockWindows()
{
    auto* dock = new QDockWidget(tr("Navigation"), this);
    browser_ = new Browser(dock);
    dock->setWidget(browser_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void MainWindow::createMainArea()
{
    view_ = new View(this);
    view_->setRenderHint(QPainter::Antialiasing, false);
    // Without an index the scene keeps no search tree up to date while items come and go, at the
    // price of a linear search for items. Each regeneration replaces the whole chart anyway.
    view_->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    setCentralWidget(view_);
}

// Keeps the dock and the scene on the same item: each passes its selection to the other, and both
// tell the window, which switches Step into. Entering an item in the scene takes the same path as
// the Step into action.
void MainWindow::connectSelection()
{
    Scene* scene = view_->getScene();
    connect(browser_, &Browser::signalSelectedItem, scene, &Scene::slotSelectItem);
    connect(browser_, &Browser::signalSelectedItem, this, &MainWindow::slotSelectItem);
    connect(scene, &Scene::signalSelectedItem, browser_, &Browser::slotSelectItem);
    connect(scene, &Scene::signalSelectedItem, this, &MainWindow::slotSelectItem);
    connect(scene, &Scene::signalItemEntered, this, &MainWindow::slotNavigationStepInto);
}

// The ontology handle and the builder live only for this call, so the file is opened anew each
// time. A throw after the first line leaves both views empty but the actions as they were, so a
// caller that catches it must call closeChart().
void MainWindow::generate()
{
    // Both views are given the same root item, so both let go of the old chart before a new one is
    // built.
    clearPieChart();
    const Qel::Ontology::Ontology ontology(fileHandler_.getFileName());
    PieChartBuilder builder(ontology, navigator_.getCurrentPosition());
    builder.setMaxLevels(levelLimit_);
    builder.setMinPercentage(percentageCutoff_);
    builder.read();
    view_->setPieChart(builder.rootItem());
    browser_->setPieChart(builder.rootItem());
    actions_.setFileOpened();
    // Comes after setFileOpened(), which has to enable the navigation group first.
    actions_.updateNavigation(navigator_.isAtRoot());
}

// Serves as the end of the navigation slots and must let nothing escape, because Qt does not
// support exceptions thrown through its event loop. The chart is closed before the message box,
// whose own event loop would otherwise run with a half-changed window.
void MainWindow::slotGenerate()
{
    try {
        generate();
    } catch (...) {
        closeChart();
        QMessageBox::critical(
            this, tr("Problem opening file"), tr("Error while creating new pie chart"));
    }
}

// Catches nothing, unlike slotGenerate(), so buildAtOnce() can report the failure in its own
// words.
void MainWindow::firstTimeGenerate()
{
    fileHandler_.setModified();
    generate();
}

void MainWindow::clearPieChart()
{
    view_->setPieChart(nullptr);
    browser_->setPieChart(nullptr);
}

// Drops the chart without asking, so callers that may hold unsaved work go through askToSave()
// first. It also cleans up after a failure at any stage, when a file name may be set but no chart
// is shown.
void MainWindow::closeChart()
{
    actions_.setFileClosed();
    fileHandler_.setClosed();
    clearPieChart();
}

// Checks the file through its own handle before the window's state changes: the name is set only
// once the file has at least one node and holds counts.
void MainWindow::openChart(const QString& fileName)
{
    const Qel::Ontology::Ontology ontology(fileName);
    if (ontology.getNodeNumber() < 1)
        throw OntologyEmptyException();
    if (!ontology.isCounted())
        throw OntologyNotCounterException();
    fileHandler_.setOpened(fileName);
    // Positions belong to the file they were read from, so those of the previous chart must be
    // dropped before the new file is read.
    navigator_.goToRoot();
    generate();
}

bool MainWindow::hasBuildTask() const
{
    // Stays true after a cancel, because the pointer is cleared only when the task object is
    // destroyed.
    return buildTask_ != nullptr;
}

void MainWindow::slotFileNew()
{
    waitForBuildTask();
    if (!slotFileClose())
        return;
    NewPiechartWizard wizard(this);
    if (wizard.exec() != QDialog::Accepted)
        return;
    fileHandler_.setOpened(App::Settings::getPathDir().absoluteFilePath(targetFileName));
    navigator_.goToRoot();
    const bool ncbi = wizard.requiresNcbiTaxonomy();
    std::unique_ptr<Qel::Ontology::Source> source
        = ncbi ? makeNcbiSource(wizard) : makeOwnTreeSource(wizard);
    nothingCountedText_ = nothingCountedText(wizard, *source);
    if (ncbi)
        buildWithNcbiTaxonomy(std::move(source));
    else
        buildAtOnce(std::move(source));
}

void MainWindow::buildWithNcbiTaxonomy(std::unique_ptr<Qel::Ontology::Source> source)
{
    buildTask_ = new BuildNcbiPiechartAsyncTask();
    buildOutcomeHandled_ = false;
    // Clears the pointer however the task dies: by its own deleteLater, in waitForBuildTask() or
    // in the destructor.
    connect(buildTask_, &QObject::destroyed, this, &MainWindow::forgetBuildTask);
    buildTask_->setOntologyPath(App::Settings::getPathDir().absoluteFilePath(ncbiOntologyFileName));
    buildTask_->setTargetPath(fileHandler_.getFileName());
    // release() ends this window's ownership, so nothing here may use or delete the source
    // afterwards.
    buildTask_->setSource(source.release());

    QDialog dialog(this);
    dialog.setWindowTitle(tr("Generating piechart"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* progress = new wz::MultiProgressWidget(&dialog);
    layout->addWidget(progress);
    layout->addStretch();
    // Slots run in the order they were connected, so on Cancel the task is marked cancelled before
    // the outcome slot reads its state.
    connect(&dialog, &QDialog::rejected, buildTask_, &BuildNcbiPiechartAsyncTask::slotSetCancelled);
    connect(&dialog, &QDialog::rejected, this, &MainWindow::slotBuildNcbiPiechartFinished);
    connect(buildTask_, &wz::AsyncTask::progressChanged, progress,
        &wz::MultiProgressWidget::slotProgressChanged);
    // The thread emits finished, and these slots run from this thread's event loop, in this order:
    // the outcome is read and the chart shown while the progress dialog is still up, then the
    // dialog closes, and the task is deleted last. With deleteLater first, the outcome slot could
    // meet a destroyed task.
    connect(buildTask_, &QThread::finished, this, &MainWindow::slotBuildNcbiPiechartFinished);
    connect(buildTask_, &QThread::finished, &dialog, &QDialog::accept);
    connect(buildTask_, &QThread::finished, buildTask_, &QObject::deleteLater);
    buildTask_->start(QThread::InheritPriority);
    // Returns at once on Cancel while the task may still run; the connections to the dialog and
    // its progress widget end with those objects.
    dialog.exec();
}

// A cancelled task runs on to the end of its stage, writing or removing the working files; New
// waits for it to be gone so that no second build meets them, instead of dropping the click.
// User input waits too, so nothing starts a second New meanwhile.
void MainWindow::waitForBuildTask()
{
    if (!buildTask_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    connect(buildTask_, &QThread::finished, &loop, &QEventLoop::quit);
    // The connection is made before this test, so a finish between the test and exec() waits in
    // the queue and still ends the loop. A task that has already finished would send no further
    // signal, so the loop is skipped.
    if (buildTask_->isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Its own deleteLater may have destroyed it while the loop ran.
    if (buildTask_) {
        // The finished signal comes slightly before the thread has really ended, so the delete
        // must wait for it.
        buildTask_->wait();
        delete buildTask_;
    }
    QApplication::restoreOverrideCursor();
}

// The task's builders freed millions of small blocks; without a trim the C allocator keeps
// those pages resident for the rest of the run.
void MainWindow::forgetBuildTask()
{
    buildTask_ = nullptr;
    malloc_trim(0);
}

// Called by the dialog's cancel and by the end of the thread. After a cancel both happen, and the
// flag makes the second call do nothing, so it cannot close a chart twice or report again.
void MainWindow::slotBuildNcbiPiechartFinished()
{
    if (!buildTask_ || buildOutcomeHandled_)
        return;
    buildOutcomeHandled_ = true;
    const int state = buildTask_->getState();
    // A thread that ended without failing or being cancelled still has the state Running, so here
    // that means success. An empty count is sorted out first because it leaves no chart to show.
    if (state == wz::AsyncTask::Running && buildTask_->countedNothing()) {
        reportNothingCounted();
        return;
    }
    if (state == wz::AsyncTask::Running) {
        fileHandler_.setModified();
        // Uses slotGenerate() because this is a slot and must catch what generating throws.
        slotGenerate();
        return;
    }
    // Reached by failed and cancelled builds; only a failure gets a message, since a cancel was
    // the user's own choice.
    closeChart();
    if (state == wz::AsyncTask::Failed)
        QMessageBox::critical(
            this, tr("Problem creating new pie chart"), buildTask_->getErrorMessage());
}

// No progress and no cancel: these files are small.
void MainWindow::buildAtOnce(std::unique_ptr<Qel::Ontology::Source> source)
{
    const QString fileName = fileHandler_.getFileName();
    try {
        bool counted = false;
        {
            // The inner block destroys the builder before the same file is opened again to be
            // shown.
            Qel::Ontology::BuilderSource builder(fileName);
            builder.addSource(source.release());
            builder.load();
            // A chart of nothing is not written, so it cannot replace one that stood before.
            counted = builder.count(false) > 0;
            if (counted)
                builder.build();
        }
        if (!counted) {
            reportNothingCounted();
            return;
        }
        // Inside the try, so a chart that was built but cannot be shown is reported and closed
        // like a failed build.
        firstTimeGenerate();
    } catch (...) {
        closeChart();
        QMessageBox::critical(
            this, tr("Problem opening piechart"), tr("Piechart couldn't be generated"));
    }
}

// Such a chart is empty and would pass for a result; its file is no chart either.
void MainWindow::reportNothingCounted()
{
    closeChart();
    QMessageBox::warning(this, tr("Problem creating new pie chart"), nothingCountedText_);
}

void MainWindow::slotFileOpen()
{
    // Closing comes first, so cancelling the file dialog leaves the window empty.
    if (!slotFileClose())
        return;
    const QString fileName = QFileDialog::getOpenFileName(this);
    if (fileName.isEmpty())
        return;
    try {
        openChart(fileName);
    } catch (const Qel::Ontology::Ontology::Exception&) {
        closeChart();
        QMessageBox::warning(this, tr("Problem opening file"),
            tr("The selected file is not a valid Vorlan pie chart. You must choose a file "
               "previously saved by Vorlan."));
    } catch (...) {
        closeChart();
        QMessageBox::critical(
            this, tr("Problem opening file"), tr("Error while creating new pie chart"));
    }
}

bool MainWindow::slotFileSaveAs()
{
    const QString target = QFileDialog::getSaveFileName(this);
    if (target.isEmpty())
        return false;
    const QString& workingFile = fileHandler_.getFileName();
    // When the user picks the working file itself there is nothing to copy, and the chart still
    // counts as saved.
    if (!isSameFile(target, workingFile) && !copyFile(workingFile, target)) {
        QMessageBox::warning(this, tr("Problem saving file"),
            tr("The pie chart couldn't be saved in %1.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    fileHandler_.setSaved();
    return true;
}

bool MainWindow::slotFileClose()
{
    if (!askToSave())
        return false;
    closeChart();
    return true;
}

bool MainWindow::askToSave()
{
    // True means the caller may go on: nothing to save, the user declined, or the save worked. A
    // failed or cancelled Save as comes back as false and stops the close, New or Open that asked.
    // In this window only freshly built charts are marked modified.
    return !fileHandler_.shouldSave()
        || wz::askToSave(this, tr("Save piechart"),
            tr("Do you want to save the current pie chart?"), [this] { return slotFileSaveAs(); });
}

// The chart is closed only once every editor let go: an editor's Cancel keeps both windows
// and both charts.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (askToSave() && closeEditorWindows()) {
        closeChart();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::slotNavigationGoRoot()
{
    navigator_.goToRoot();
    slotGenerate();
}

void MainWindow::slotNavigationStepOut()
{
    // At the root the history is empty and the same chart is simply drawn again.
    navigator_.goToUpperLevel(1);
    slotGenerate();
}

void MainWindow::slotNavigationStepInto()
{
    // Reads the selected item before regenerating, which clears the scene. With no selection the
    // null item leads to the root of the file.
    navigator_.goToLevel(view_->getScene()->getSelectedItem());
    slotGenerate();
}

void MainWindow::slotSelectItem(const QString& id)
{
    actions_.navigationStepInto->setEnabled(!id.isEmpty());
}

void MainWindow::slotViewPreferences()
{
    ViewPreferencesDialog dialog(this);
    ViewPreferencesDialog::Values values;
    values.percentageCutoff = percentageCutoff_;
    values.maxLevels = levelLimit_;
    dialog.setValues(values);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The limits are kept in the window, so they also apply to charts opened later. The chart is
    // redrawn from the current position, not from the root.
    percentageCutoff_ = dialog.getValues().percentageCutoff;
    levelLimit_ = dialog.getValues().maxLevels;
    slotGenerate();
}

void MainWindow::setEditorOpener(EditorOpener opener)
{
    editorOpener_ = std::move(opener);
    // An empty opener turns the action off again.
    actions_.toolsEditor->setEnabled(static_cast<bool>(editorOpener_));
}

void MainWindow::slotToolsEditor()
{
    if (!editorOpener_)
        return;
    // Without an open chart the opener gets null, which its contract allows.
    PieChartItem* root = fileHandler_.isOpened() ? view_->getScene()->getRootItem() : nullptr;
    QWidget* editor = editorOpener_(root, this);
    editorWindows_.append(editor);
    editor->show();
}

// Each editor asks about its own chart; one that is refused keeps the program open, so closing
// the viewer never drops an editor's unsaved chart.
bool MainWindow::closeEditorWindows()
{
    // The list holds guarded pointers, so editors already destroyed read as null and are skipped.
    // The first refusal stops the loop, but editors closed before it stay closed.
    for (const QPointer<QWidget>& editor : qAsConst(editorWindows_))
        if (editor && !editor->close())
            return false;
    return true;
}

void MainWindow::slotAppPreferences()
{
    AppPreferencesDialog dialog(this);
    AppPreferencesDialog::Values values;
    values.path = App::Settings::getPath();
    dialog.setValues(values);
    // A new path takes effect at the next New; an open chart keeps the file name it has.
    if (dialog.exec() == QDialog::Accepted)
        App::Settings::setPath(dialog.getValues().path);
}

void MainWindow::slotHelpAbout()
{
    App::AboutDialog dialog(this);
    dialog.exec();
}

} // namespace Vorlan::Viewer
