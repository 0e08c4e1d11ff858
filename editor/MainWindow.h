#pragma once

#include "app/AppFileHandler.h"
#include "editor/EditorScene.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QActionGroup;
class QCursor;
class QDockWidget;
class QGraphicsView;
class QStackedWidget;

namespace wz::graphics::operation {
class PaintTreeWidget;
}

namespace Vorlan::Edit {

// The chart editor's window: the scene in the middle, the property sheet in the "Edit" dock,
// the paint options in the "Tool options" dock, and the file, undo, view and cursor-mode
// actions. Closing it only hides it; it dies with its parent, the viewer.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Every action of the window; the operations switch whole document states.
    struct Actions {
        QActionGroup* fileGroup = nullptr;
        QAction* fileNew = nullptr;
        QAction* fileOpen = nullptr;
        QAction* fileSave = nullptr;
        QAction* fileSaveAs = nullptr;
        QAction* fileImport = nullptr;
        QAction* fileExport = nullptr;
        QActionGroup* editGroup = nullptr;
        QAction* editUndo = nullptr;
        QAction* editSubSpacesVisible = nullptr;
        QActionGroup* imageGroup = nullptr;
        QAction* imageFitCanvas = nullptr;
        QActionGroup* cursorGroup = nullptr;
        QAction* cursorSelection = nullptr;
        QAction* cursorPaint = nullptr;
        QAction* cursorAddArcBracket = nullptr;
        QAction* cursorAddArcText = nullptr;
        QAction* cursorAddRectText = nullptr;
        QAction* cursorAddElbowText = nullptr;
        QAction* cursorAddLine = nullptr;
        QAction* cursorAddSubSpace = nullptr;
        QAction* appExit = nullptr;
        QActionGroup* helpGroup = nullptr;
        QAction* helpAbout = nullptr;

        void setFileNew();
        void setFileOpened();
        // A closed chart takes no edits, so Subspaces visible goes off with the rest.
        void setFileClosed();
    };

    explicit MainWindow(QWidget* parent);
    // The property sheet goes before the scene: a field still being typed in must never apply
    // into a destroyed undo history.
    ~MainWindow() override;

    // The viewer's editor opener: a new window with that parent holding a copy of the chart
    // below root (null: an empty chart), unshown.
    static QWidget* openEditor(Vorlan::Viewer::PieChartItem* root, QWidget* parent);

    // Takes over a viewer chart as a modified document without a name.
    void createPieChart(Vorlan::Viewer::PieChartItem* root);

public slots:
    void slotFileNew();
    void slotFileOpen();
    void slotFileSave();
    void slotFileSaveAs();
    // False when the user cancelled, or chose Save and the chart was not saved.
    bool slotFileClose();
    void slotFileImport();
    void slotFileExport();
    void slotEditUndo();
    void slotEditCursorModeSelection();
    void slotEditCursorModePaint();
    void slotEditCursorModeAddArcBracket();
    void slotEditCursorModeAddArcText();
    void slotEditCursorModeAddRectText();
    void slotEditCursorModeAddElbowText();
    void slotEditCursorModeAddLine();
    void slotEditCursorModeAddSubSpace();
    void slotHelpAbout();
    void slotUpdateUndo();
    void slotUpdateSubSpaceVisible();
    void slotDisableSave();
    // Marks an open chart modified; a closed one takes no changes.
    void slotEnableSave();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createDockWindows();
    void createActions();
    void createCursorActions();
    void createMenus();
    void createToolBars();
    void createMainArea();
    QAction* createCursorAction(
        const QString& text, const QString& icon, void (MainWindow::*slot)(), bool checked = false);
    void setViewCursor(const QCursor& cursor);
    void setAddCursor(const QString& name);

    // False, after a warning, when the chart was not written.
    bool save();
    bool saveAs();
    bool saveTo(const QString& fileName);
    // The chart is closed and the document state follows: the canvas takes edits only while a
    // chart is open.
    void setClosedState();
    void setOpenState();
    // Runs read; a chart file it could not take is reported and gives false.
    bool readChartFile(
        const QString& title, const QString& fileName, const std::function<void()>& read);
    void exportTo(const QString& fileName);
    QString svgFailure(const QString& name) const;
    QString pngFailure(const QString& name) const;
    static QString unwritten(const QString& name);
    void warnExport(const QString& text);

    Actions actions_;
    Scene scene_;
    QGraphicsView* view_ = nullptr;
    QStackedWidget* toolOptions_ = nullptr;
    wz::graphics::operation::PaintTreeWidget* paintOptions_ = nullptr;
    wz::AppFileHandler fileHandler_;
    QDockWidget* editDock_ = nullptr;
};

} // namespace Vorlan::Edit
