// Times the editing scene on ring charts: deleting the root's subtree of a 10,000-slice chart
// Times the editing scene on ring charts: deleting the root's subtree of a 10,000-slice chart
// as one undo step and undoing it; importing deep chains of arc texts and of slices and
// undoing the import; dragging that root's radius handle with the property sheet wired, each
// mouse move; a selection press on a chart of 100,000 slices, under each of the toolkit's
// item indexes; and a press near one arc text of 1 MB. Run by hand, offscreen: bench_scene.

#include "app/Allocator.h"
#include "edit/PropertiesWidget.h"
#include "editor/Handler.h"
#include "editor/ItemTypeNumber.h"
#include "editor/JsonDataFile.h"
#include "editor/Scene.h"
#include "graphics/CountItem.h"
#include "graphics/CustomTraceItem.h"
#include "graphics/PieChartTextItem.h"
#include "resources/Resources.h"
#include "tests/editor/EditorRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using wz::edit::Handler;
using wz::edit::Scene;
using wz::graphics::PieChartTextItem;

namespace {

constexpr int fanOut = 10;
constexpr double thickness = 40;

// A chart of `slices` slices, each ring's slices spread over the parents before it.
PieChartTextItem* buildChart(Scene& scene, int slices)
{
    auto& registry = scene.getManager();
    // createItem gives back the registry's own item, and getGraphicsItem finds the drawn slice
    // that belongs to it. The cast's result is used unchecked, so the type asked for must be one
    // whose graphics item is a PieChartTextItem.
    const auto make = [&registry] {
        const auto item = registry.createItem(wz::edit::PieChartTextType);
        auto* slice = dynamic_cast<PieChartTextItem*>(registry.getGraphicsItem(item));
        slice->setCount(1);
        slice->setRadiusOffsetFromParent(thickness);
        return slice;
    };
    // Holds back the layout while slices are attached, until the function returns. Callers
    // therefore get a chart already laid out, and none of that work falls into their timings.
    const wz::graphics::CountItem::LayoutDeferral deferral;
    PieChartTextItem* root = make();
    std::vector<PieChartTextItem*> ring { root };
    // The inner loop advances the count. For 10,000 slices the rings hold 1, 10, 100 and 1,000,
    // which makes 1,111; the last ring takes the other 8,889, so 888 parents get ten children, the
    // next gets nine and the remaining 111 none.
    for (int made = 1; made < slices;) {
        std::vector<PieChartTextItem*> next;
        for (PieChartTextItem* parent : ring) {
            for (int i = 0; i < fanOut && made < slices; ++i, ++made) {
                next.push_back(make());
                parent->addChild(next.back());
            }
        }
        ring = std::move(next);
    }
    return root;
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sends one mouse event to the view at a scene point.
void mouse(QGraphicsView& view, QEvent::Type type, const QPointF& point, Qt::MouseButton button,
    Qt::MouseButtons buttons)
{
    QWidget* viewport = view.viewport();
    // The view maps to whole pixels, so the scene point that arrives may differ slightly from the
    // one asked for.
    const QPoint local = view.mapFromScene(point);
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
    // sendEvent returns only after the event has been handled, so a timer read after this call
    // covers the scene's whole response. The viewport is the target because a graphics view takes
    // its mouse input there.
    QApplication::sendEvent(viewport, &event);
}

struct Figures {
    double worst = 0;
    double sum = 0;
    int count = 0;

    void add(double ms)
    {
        worst = std::max(worst, ms);
        sum += ms;
        ++count;
    }
    // With no samples the mean is 0 rather than a division by zero.
    double mean() const { return count ? sum / count : 0; }
};

void deleteAndUndo()
{
    Scene scene(new wz::test::EditorRegistry);
    PieChartTextItem* root = buildChart(scene, 10000);
    // slotDeleteSelected works on the selection, so the root has to be selected before the clock
    // starts.
    scene.selectItem(root);
    QElapsedTimer timer;
    timer.start();
    scene.slotDeleteSelected();
    const double deleteMs = msSince(timer);
    // Counted after the delete's time is taken and before the timer restarts, so listing the items
    // is in neither figure.
    const int left = scene.items().size();
    timer.restart();
    scene.slotUndo();
    const double undoMs = msSince(timer);
    std::printf("10,000 slices: delete of the root's subtree %.1f ms (%d items left), undo "
                "%.1f ms (%d items back)\n",
        deleteMs, left, undoMs, scene.items().size());
}

// `chains` chains of `length` labelled items of the type, each hanging below the one before.
QJsonArray chainRecords(int chains, int length, int type)
{
    QJsonArray records;
    for (int id = 1; id <= chains * length; ++id) {
        const bool first = (id - 1) % length == 0;
        const QJsonObject data { { QStringLiteral("radius"), 10.0 },
            { QStringLiteral("text"), QStringLiteral("Link %1").arg(id) } };
        records.append(QJsonObject { { QStringLiteral("id"), id },
            { QStringLiteral("parent-id"), first ? 0 : id - 1 }, { QStringLiteral("type"), type },
            { QStringLiteral("data"), data } });
    }
    return records;
}

void importAndUndo(int chains, int length, int type, const char* kind)
{
    QTemporaryDir folder;
    const wz::JsonDataFile::Info info(
        folder.filePath(QStringLiteral("chains.pie")), QStringLiteral("vorlan-piechart"), 1);
    wz::JsonDataFile::save(info, chainRecords(chains, length, type));
    Scene scene(new wz::test::EditorRegistry);
    QElapsedTimer timer;
    timer.start();
    scene.importFromFile(info);
    const double importMs = msSince(timer);
    const int imported = scene.items().size();
    timer.restart();
    scene.slotUndo();
    const double undoMs = msSince(timer);
    std::printf("%d chain(s) of %d %s (%lld bytes): import %.1f ms (%d items), its undo %.1f ms "
                "(%d items left)\n",
        chains, length, kind, static_cast<long long>(QFileInfo(info.fileName).size()), importMs,
        imported, undoMs, scene.items().size());
}

// The radius handle of a whole-circle root lies halfway along its arc, left of its origin.
Handler* radiusHandle(Scene& scene)
{
    // Handles exist for the selected item, so the root must be selected first. A handle counts
    // here when its parent is a handle too and it lies at a negative scene x; the first match is
    // taken.
    for (QGraphicsItem* item : scene.items()) {
        auto* handle = dynamic_cast<Handler*>(item);
        if (handle && dynamic_cast<Handler*>(handle->parentItem()) && handle->scenePos().x() < 0)
            return handle;
    }
    return nullptr;
}

void dragRadius()
{
    Scene scene(new wz::test::EditorRegistry);
    // The caller owns the sheet. Being declared after the scene, it is destroyed before it.
    std::unique_ptr<wz::edit::PropertiesWidget> sheet(scene.getPropertiesWidget());
    PieChartTextItem* root = buildChart(scene, 10000);
    QGraphicsView view(&scene);
    view.resize(1000, 1000);
    view.show();
    sheet->show();
    scene.selectItem(root);
    // Work queued by showing the windows and selecting the root runs here, so it is not charged to
    // the first move.
    QApplication::processEvents();
    const QPointF start = radiusHandle(scene)->scenePos();
    mouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Figures moves;
    for (int step = 1; step <= 20; ++step) {
        QElapsedTimer timer;
        timer.start();
        // Each position is measured from the start, so step 20 is 20 units left of it, not a sum
        // of steps. Left is outwards for this handle. A move names no changed button, only the one
        // held.
        mouse(view, QEvent::MouseMove, start - QPointF(step, 0), Qt::NoButton, Qt::LeftButton);
        moves.add(msSince(timer));
        // Queued work such as repaints runs after the time is taken, so the figures hold only what
        // the move does directly.
        QApplication::processEvents();
    }
    mouse(view, QEvent::MouseButtonRelease, start - QPointF(20, 0), Qt::LeftButton, Qt::NoButton);
    std::printf("10,000 slices, root radius drag with the sheet: %d moves, worst %.1f ms, mean "
                "%.1f ms; root thickness %.0f, %s\n",
        moves.count, moves.worst, moves.mean(), root->getRadiusOffsetFromParent(),
        scene.hasChanged() ? "one undo step" : "no undo step");
}

void selectionPress(QGraphicsScene::ItemIndexMethod method, const char* name)
{
    Scene scene(new wz::test::EditorRegistry);
    scene.setItemIndexMethod(method);
    PieChartTextItem* root = buildChart(scene, 100000);
    QGraphicsView view(&scene);
    view.resize(1000, 1000);
    view.show();
    QApplication::processEvents();
    scene.selectItem(root);
    int selected = 0;
    // Connected after the root was selected, so that selection is not counted. An id of 0 is not
    // counted as a slice.
    QObject::connect(&scene, &Scene::signalItemSelected, [&selected](qint64 id) {
        if (id != 0)
            ++selected;
    });
    // The first press after a change files the items by place again.
    double first = 0;
    Figures later;
    for (int k = 0; k < 40; ++k) {
        // Aims at the middle of one of six rings, as 100,000 slices fill 1, 10, 100, 1,000, 10,000
        // and 88,889. The angle is k radians: k = 7 gives ring 1, radius 60 and the point (45.2,
        // 39.4).
        const double radius = thickness * (k % 6) + thickness / 2;
        const QPointF point(radius * std::cos(k), radius * std::sin(k));
        QElapsedTimer timer;
        timer.start();
        mouse(view, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        if (k == 0)
            first = msSince(timer);
        else
            later.add(msSince(timer));
        // Not timed; it leaves no button held when the next press comes.
        mouse(view, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    }
    std::printf("100,000 slices, selection press, %s: first after a change %.1f ms, then worst "
                "%.1f ms, mean %.1f ms (%d of %d selected a slice)\n",
        name, first, later.worst, later.mean(), selected, later.count + 1);
}

// Its outline is built once beforehand, as the first paint does; a press inside the circle
// meets no glyph, one on it does.
void pressNearLongText()
{
    Scene scene(new wz::test::EditorRegistry);
    const auto text = scene.getManager().createItem(wz::edit::ArcTextType);
    const QString words = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing. ");
    text->setPropertyValue(QStringLiteral("text"), words.repeated((1 << 20) / words.size()));
    text->setPropertyValue(QStringLiteral("radius"), 100.0);
    QGraphicsItem* item = scene.getManager().getGraphicsItem(text->getId());
    QElapsedTimer timer;
    timer.start();
    item->boundingRect();
    const double buildMs = msSince(timer);
    QGraphicsView view(&scene);
    view.resize(400, 400);
    view.show();
    QApplication::processEvents();
    wz::edit::PropertyItem::Id selected = 0;
    QObject::connect(&scene, &Scene::signalItemSelected,
        [&selected](wz::edit::PropertyItem::Id id) { selected = id; });
    const auto pressMs = [&view](const QPointF& point) {
        QElapsedTimer press;
        press.start();
        mouse(view, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        const double ms = msSince(press);
        mouse(view, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
        return ms;
    };
    const auto outcome = [&selected] { return selected != 0 ? "selected" : "nothing selected"; };
    const double inside = pressMs(QPointF(0, 0));
    const char* insideOutcome = outcome();
    const double on = pressMs(QPointF(0, -100));
    std::printf("arc text of 1 MB, %d path elements built in %.0f ms: press inside its circle "
                "%.1f ms (%s), on its glyphs %.1f ms (%s)\n",
        dynamic_cast<wz::graphics::CustomTraceItem*>(item)->path().elementCount(), buildMs, inside,
        insideOutcome, on, outcome());
}

} // namespace

int main(int argc, char** argv)
{
    wz::mergeFreedBlocksAtOnce();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    wz::initResources();
    deleteAndUndo();
    importAndUndo(10, 1000, wz::edit::ArcTextType, "arc texts");
    importAndUndo(1, 1000, wz::edit::ArcTextType, "arc texts");
    importAndUndo(1, 1000, wz::edit::PieChartTextType, "slices");
    dragRadius();
    selectionPress(QGraphicsScene::NoIndex, "no index");
    selectionPress(QGraphicsScene::BspTreeIndex, "BSP tree index");
    pressNearLongText();
    return 0;
}
