#pragma once

#include "app/AppFileHandler.h"
#include "viewer/Navigator.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;

namespace Qel::Ontology {
class Source;
}

namespace Vorlan::Viewer {

class BuildNcbiPiechartAsyncTask;
class Browser;
class PieChartItem;
class View;

// The viewer: shows one chart file as rings, lists its taxa in the "Navigation" dock and
// steps into and out of subtrees. The chart file is only read, never written.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Makes an editor window with the given parent, holding a copy of the chart below root
    // (null: no chart is open), and returns it unshown. The editor library stands on the
    // chart library, so the viewer gets this from the program instead of including it.
    using EditorOpener = std::function<QWidget*(PieChartItem* root, QWidget* parent)>;

    // Every action of the window; the operations switch whole states.
    struct Actions {
        QActionGroup* fileGroup = nullptr;
        QAction* fileNew = nullptr;
        QAction* fileOpen = nullptr;
        QAction* fileSaveAs = nullptr;
        QAction* fileClose = nullptr;
        QActionGroup* navigationGroup = nullptr;
        QAction* navigationGoRoot = nullptr;
        QAction* navigationStepOut = nullptr;
        QAction* navigationStepInto = nullptr;
        QActionGroup* viewGroup = nullptr;
        QAction* viewPreferences = nullptr;
        QActionGroup* toolsGroup = nullptr;
        QAction* toolsEditor = nullptr;
        QAction* appPreferences = nullptr;
        QAction* appExit = nullptr;
        QActionGroup* helpGroup = nullptr;
        QAction* helpAbout = nullptr;

        void setFileOpened();
        void setFileClosed();
        void updateNavigation(bool atRoot);
    };

    explicit MainWindow(QWidget* parent);
    ~MainWindow() override;

    // Marks the chart modified and shows it from the current position. Throws what
    // generating throws, so the caller reports it in its own words.
    void firstTimeGenerate();
    // From the start of a build task until the task object is gone: New waits for it.
    bool hasBuildTask() const;
    // Tools > Editor is enabled only while an opener is set.
    void setEditorOpener(EditorOpener opener);

public slots:
    // Builds the working chart file from the wizard's answers and shows it: taxon-id
    // lists and MG-taxa tables in a build task behind a progress dialog, Krona and QIIME
    // files at once.
    void slotFileNew();
    // Shows, reports or drops the outcome of the build task, once per task.
    void slotBuildNcbiPiechartFinished();
    void slotFileOpen();
    // False when the dialog was cancelled or the copy failed.
    bool slotFileSaveAs();
    // False when the user cancelled, or chose Save and the chart was not saved.
    bool slotFileClose();
    void slotNavigationStepOut();
    void slotNavigationGoRoot();
    void slotNavigationStepInto();
    void slotViewPreferences();
    // Shows a further editor window on the chart as shown; the window is the viewer's child,
    // so it dies with the viewer, which asks it to close first.
    void slotToolsEditor();
    void slotAppPreferences();
    void slotHelpAbout();
    // Regenerates the chart; a failure is reported and leaves the window closed.
    void slotGenerate();
    void slotSelectItem(const QString& id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Rebuilds the shown chart from the working chart file; throws on any failure.
    void generate();
    void openChart(const QString& fileName);
    void closeChart();
    // Asks whether to save a modified chart; false when the user cancelled, or chose Save and
    // the chart was not saved.
    bool askToSave();
    bool closeEditorWindows();
    void clearPieChart();
    void waitForBuildTask();
    void forgetBuildTask();
    void buildWithNcbiTaxonomy(std::unique_ptr<Qel::Ontology::Source> source);
    void buildAtOnce(std::unique_ptr<Qel::Ontology::Source> source);
    void reportNothingCounted();

    void placeOnScreen();
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createDockWindows();
    void createMainArea();
    void connectSelection();

    Actions actions_;
    View* view_ = nullptr;
    wz::AppFileHandler fileHandler_;
    Navigator navigator_;
    int levelLimit_ = 5;
    double percentageCutoff_ = 0.5;
    Browser* browser_ = nullptr;
    BuildNcbiPiechartAsyncTask* buildTask_ = nullptr;
    bool buildOutcomeHandled_ = false;
    // What to tell when the chart being built counts nothing.
    QString nothingCountedText_;
    EditorOpener editorOpener_;
    QList<QPointer<QWidget>> editorWindows_;
};

} // namespace Vorlan::Viewer
