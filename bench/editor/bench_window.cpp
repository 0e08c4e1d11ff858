// Prints how long the real windows take, on a viewer chart of 10,000 slices, for Tools >
// Editor until the editor window is shown, for painting the whole chart as one step and
// undoing it, and for the PNG and SVG export of the canvas.

#include "app/Allocator.h"
#include "editor/EditorScene.h"
#include "editor/MainWindow.h"
#include "graphics/DynamicListCast.h"
#include "graphics/PieChartTextItem.h"
#include "ontology/Builder.h"
#include "ontology/DataKey.h"
#include "resources/Resources.h"
#include "viewer/MainWindow.h"
#include "viewer/PieChartItem.h"
#include "viewer/View.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

// Slices per level below the root: 10, 100, 1,000 and 8,889, so 10,000 with the root.
constexpr int FANOUT = 10;
constexpr int SLICES = 10000;

void writeOntology(const QString& fileName)
{
    Qel::Ontology::Builder builder(fileName);
    builder.addRoot(QStringLiteral("0"));
    int made = 1;
    // Ids are given out breadth first, so parent p gets 10p + 1 to 10p + 10: parent 0 has 1 to 10,
    // parent 1 has 11 to 20. The last one, 999, gets only 9991 to 9999. A parent's id is always
    // below the next new one, so it has been added before its children.
    for (int parent = 0; made < SLICES; ++parent) {
        for (int i = 0; i < FANOUT && made < SLICES; ++i, ++made)
            builder.addChild(QString::number(parent), QString::number(made));
    }
    for (int node = 0; node < made; ++node) {
        const QString id = QString::number(node);
        builder.addData(id, Qel::Ontology::DataKey::COUNT, QStringLiteral("1"));
        builder.addData(
            id, Qel::Ontology::DataKey::SCIENTIFIC_NAME, QStringLiteral("Taxon %1").arg(node));
    }
    // Counting comes after all the data, since it needs each node's own count, and before build,
    // which writes the file. The argument turns trimming off, so no node is dropped.
    builder.count(false);
    builder.build();
}

// Texts must match exactly, mnemonic ampersands included. Only the menus of the menu bar are
// searched, not their submenus.
QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text)
{
    for (QAction* entry : window.menuBar()->actions()) {
        if (entry->menu() && entry->text() == menu) {
            for (QAction* action : entry->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
    }
    // qFatal ends the program, so callers can use the result without a null check.
    qFatal("no action %s", qPrintable(text));
}

// Answers the next modal dialog of that class as soon as it comes up.
void answerModal(const char* className, std::function<void(QDialog*)> answer)
{
    // A modal dialog blocks the code that opened it but runs its own event loop, where this timer
    // still fires. So the answer has to be set up before the action that opens the dialog is
    // triggered.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, className, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->inherits(className))
            return;
        // The timer is deleted later, not at once, because this function is running from its own
        // signal.
        timer->deleteLater();
        answer(dialog);
    });
    timer->start(10);
}

void openInViewer(Vorlan::Viewer::MainWindow& viewer, const QString& fileName)
{
    answerModal("QFileDialog", [fileName](QDialog* dialog) {
        // This line edit belongs to Qt's own widget file dialog; a native dialog would have no
        // such child.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
        dialog->accept();
    });
    menuAction(viewer, QStringLiteral("&File"), QStringLiteral("Open"))->trigger();
    // Every slice shown: no percentage cutoff.
    answerModal("Vorlan::Viewer::ViewPreferencesDialog", [](QDialog* dialog) {
        // Each of the 10,000 nodes counts 1, so a leaf is just 0.01 percent of the chart and even
        // a small cutoff could hide it.
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("percentageCutoffSpinBox"))->setValue(0);
        dialog->accept();
    });
    menuAction(viewer, QStringLiteral("&View"), QStringLiteral("Preferences"))->trigger();
}

int countSlices(QGraphicsScene& scene)
{
    return int(wz::dynamicListCast<wz::graphics::PieChartTextItem>(scene.items()).size());
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The limit is printed beside the time for the reader to compare; nothing fails when it is
// exceeded.
void print(const char* what, double seconds, double limit)
{
    std::printf("%-44s %7.3f s (at most %.1f s)\n", what, seconds, limit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does.
    wz::mergeFreedBlocksAtOnce();
    // A platform set in the environment is kept, so the windows can also be timed on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    wz::initResources();
    QTemporaryDir folder;
    const QString chart = folder.filePath(QStringLiteral("bench.piechart"));
    writeOntology(chart);

    Vorlan::Viewer::MainWindow viewer(nullptr);
    viewer.setEditorOpener(&Vorlan::Edit::MainWindow::openEditor);
    viewer.show();
    openInViewer(viewer, chart);
    const int shown = countSlices(*viewer.findChild<Vorlan::Viewer::View*>()->scene());
    std::printf("viewer chart: %d slices\n", shown);

    Vorlan::Edit::MainWindow* editor = nullptr;
    // The editor is looked up as a child of the viewer once the action has run. Its window handle
    // may not exist yet, so the loop checks for it before asking whether the window is exposed.
    print("Tools > Editor until the editor is shown", secondsOf([&viewer, &editor] {
        menuAction(viewer, QStringLiteral("&Tools"), QStringLiteral("Editor"))->trigger();
        editor = viewer.findChild<Vorlan::Edit::MainWindow*>();
        while (!editor->windowHandle() || !editor->windowHandle()->isExposed())
            QApplication::processEvents();
        // The first paint of the canvas.
        QApplication::processEvents();
    }),
        1.5);
    auto& scene = *static_cast<Vorlan::Edit::Scene*>(editor->findChild<QGraphicsView*>()->scene());
    std::printf("editor chart: %d slices\n", countSlices(scene));

    // The root is fetched by registry id 1 and painting starts from it.
    auto* root
        = dynamic_cast<wz::graphics::PieChartTextItem*>(scene.getManager().getGraphicsItem(1));
    print("paint of the whole chart, one step",
        secondsOf([&scene, root] { scene.paintTree(root); }), 1.0);
    // Undo takes back the latest step, so nothing that changes the chart may come between the
    // paint and this line. The exports below then draw the chart as it was before the paint.
    print("its undo", secondsOf([&scene] { scene.slotUndo(); }), 1.0);

    const QString png = folder.filePath(QStringLiteral("chart.png"));
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    print("PNG export", secondsOf([&scene, &png] { scene.saveToPng(png); }), 2.0);
    print("SVG export", secondsOf([&scene, &svg] { scene.saveToSvg(svg); }), 2.0);
    // The size is the scene rectangle's, cut to whole numbers, not read from the exported file.
    std::printf(
        "image: %d x %d pixels\n", int(scene.sceneRect().width()), int(scene.sceneRect().height()));
    return 0;
}
