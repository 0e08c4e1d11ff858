/*
 * Tests the handle sets that appear on selected items: a position handle with red sub-handles
 * below it. The first group builds sets by hand or through the registry and checks their place,
 * colour, stacking and size. The second group sends mouse events to a real view, where a press,
 * its moves and the release must change a ring and end up as one undo step. Handles are put in the
 * scene's handler list, and items that take part in undo are made by the registry.
 */
#include "editor/ArcBracketItemHandler.h"
#include "editor/ArcTextItemHandler.h"
#include "editor/GraphicsItemManager.h"
#include "editor/HandlerGeometry.h"
#include "editor/HandlerSub.h"
#include "editor/ItemTypeNumber.h"
#include "editor/LineItemHandler.h"
#include "editor/PieChartItemHandler.h"
#include "editor/RectTextItemHandler.h"
#include "editor/Scene.h"
#include "editor/SubSpaceItemHandler.h"
#include "graphics/ArcBracketItem.h"
#include "graphics/ArcTextItem.h"
#include "graphics/LineItem.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/SubSpaceItem.h"
#include "tests/editor/SliceKind.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsView>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using wz::edit::Handler;
using wz::edit::HandlerPolar;
using wz::edit::HandlerPosition;
using wz::edit::PropertyItem;
using wz::graphics::ArcBracketItem;
using wz::graphics::ArcTextItem;
using wz::graphics::LineItem;
using wz::graphics::PieChartTextItem;
using wz::graphics::RectTextItem;
using wz::graphics::SubSpaceItem;

// Lets a vector of handle positions be a test data column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(QVector<HandlerPolar>)

namespace {

// Z values order siblings in Qt, and a position handle is a sibling of its item, so this value
// lifts it above what shares its parent.
constexpr double handlerZ = 99999.9;

// Slices that the registry wraps, so that a drag is recorded for undo.
class Registry : public wz::edit::GraphicsItemManager {
public:
    Registry() { registerType<wz::test::SliceKind<wz::edit::PieChartItemHandler>>(); }
};

// The colour the handle fills its circle with.
QColor paintedColor(Handler& handler)
{
    const QImage image = wz::test::paintAlone(handler, Qt::NoBrush, 21);
    return image.pixelColor(10, 10);
}

std::vector<wz::edit::HandlerSub*> subsOf(HandlerPosition& handler)
{
    std::vector<wz::edit::HandlerSub*> subs;
    // childItems gives stacking order, which for equal Z values is the order of insertion. The
    // tests rely on that when they pick a sub-handle by index: on a top-level ring 0 is rotation
    // and 1 is radius.
    for (QGraphicsItem* child : handler.childItems()) {
        if (auto* sub = dynamic_cast<wz::edit::HandlerSub*>(child))
            subs.push_back(sub);
    }
    return subs;
}

// Below every item placed on it: outer radius 30, angle 60, at (40, -20).
PieChartTextItem* addSlice(QGraphicsScene& scene)
{
    auto* slice = new PieChartTextItem();
    scene.addItem(slice);
    slice->setPos(40, -20);
    slice->setRadius(10);
    slice->setRadiusOffset(20);
    slice->setAngle(60);
    return slice;
}

template <class Item> Item* addTo(PieChartTextItem* slice, QGraphicsScene& scene)
{
    auto* item = new Item();
    // With no slice the item becomes top-level at (15, -10), away from the origin, so that a
    // handle left at the origin would be noticed. On a slice the position comes from the slice.
    if (slice) {
        slice->addChild(item);
    } else {
        scene.addItem(item);
        item->setPos(15, -10);
    }
    return item;
}

// The chart of the named case in the scene, with the handle set on its last item.
HandlerPosition* buildHandled(const QString& kind, QGraphicsScene& scene)
{
    // The words in the name choose the item, tested one after another, and a name that matches
    // none gives a subspace. The handle is returned without being put in the scene's handler list,
    // which the caller does.
    const bool onSlice = kind.endsWith(QLatin1String("on a slice"));
    PieChartTextItem* slice = onSlice ? addSlice(scene) : nullptr;
    if (kind.contains(QLatin1String("bracket"))) {
        auto* bracket = addTo<ArcBracketItem>(slice, scene);
        if (onSlice) {
            // 30 + 15 = 45 from the slice's origin; the tips keep their default of 10 and so end
            // at 35.
            bracket->setRadiusOffsetFromParent(15);
        } else {
            bracket->setRadius(50);
            bracket->setAngle(40);
            bracket->setRot(20);
        }
        return new wz::edit::ArcBracketItemHandler(bracket);
    }
    if (kind.contains(QLatin1String("ring"))) {
        auto* ring = addTo<PieChartTextItem>(slice, scene);
        // On the slice the ring spans 30 to 50 and its angle of 90 has its middle at 45. The
        // top-level ring starts at 10, so the middle of its 120 lies at 10 + 60 = 70.
        ring->setRadiusOffset(onSlice ? 20 : 40);
        ring->setAngle(onSlice ? 90 : 120);
        ring->setRot(onSlice ? 0 : 10);
        return new wz::edit::PieChartItemHandler(ring);
    }
    if (kind.contains(QLatin1String("arc text"))) {
        auto* text = addTo<ArcTextItem>(slice, scene);
        // The offset counts from the slice's outer radius, 30 + 12 = 42, or from the origin, which
        // gives 25.
        text->setRadiusOffsetFromParent(onSlice ? 12 : 25);
        text->setRot(30);
        return new wz::edit::ArcTextItemHandler(text);
    }
    if (kind.contains(QLatin1String("line"))) {
        auto* line = addTo<LineItem>(nullptr, scene);
        line->setRot(90);
        line->setEndPoint(QPointF(20, 0));
        if (kind == QLatin1String("line on a line")) {
            // The handle set hangs below the parent line, so the parent's turn of 90 does not show
            // in its coordinates: the end (0, 10) is straight below, at 270.
            auto* child = new LineItem();
            line->addChild(child);
            child->setEndPoint(QPointF(0, 10));
            return new wz::edit::LineItemHandler(child);
        }
        return new wz::edit::LineItemHandler(line);
    }
    if (kind.contains(QLatin1String("rect text"))) {
        auto* text = addTo<RectTextItem>(slice, scene);
        text->setRotationOffsetFromParent(15);
        return new wz::edit::RectTextItemHandler(text);
    }
    auto* subspace = addTo<SubSpaceItem>(slice, scene);
    // Alone this is the direction 360 - 40 = 320; on the slice it is 30 - 40 = -10, read as 350.
    subspace->setRotationOffsetFromParent(-40);
    return new wz::edit::SubSpaceItemHandler(subspace);
}

void sendMouse(QGraphicsView& view, QEvent::Type type, const QPointF& scenePoint,
    Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Events carry viewport pixels, so the point is rounded to whole pixels. The drags use whole
    // scene coordinates in an unscaled view, so the rounding does not shift them.
    const QPoint point = view.mapFromScene(scenePoint);
    // button names the one that changed, NoButton for a move, and buttons those held after the
    // event, as Qt expects.
    QMouseEvent event(
        type, point, view.viewport()->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

QByteArray json(wz::edit::GraphicsItemManager& registry)
{
    return QJsonDocument(registry.toJson()).toJson(QJsonDocument::Compact);
}

} // namespace

class TestHandlers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setsByKind_data();
    void setsByKind();
    void hitSquare_data();
    void hitSquare();
    void handlesAboveSiblings();
    void subsBehindPositionHandle();
    void keepsSizeWithItemWhenZoomed();
    void registryBuildsSet();

    void drag_data();
    void drag();
    void secondButtonKeepsOneStep();
    void grayPressOpensNothing();

private:
    Registry& registry() { return static_cast<Registry&>(scene_->getManager()); }
    PieChartTextItem* createRing(PieChartTextItem* parent = nullptr);
    // Puts the handle set in the scene's keeping, as a selection does.
    HandlerPosition* select(QGraphicsItem* item);
    void showView();
    void dragThrough(const QList<QPointF>& scenePoints);

    std::unique_ptr<wz::edit::Scene> scene_;
    std::unique_ptr<QGraphicsView> view_;
};

void TestHandlers::init()
{
    scene_ = std::make_unique<wz::edit::Scene>(new Registry());
}

void TestHandlers::cleanup()
{
    view_.reset();
    scene_.reset();
}

PieChartTextItem* TestHandlers::createRing(PieChartTextItem* parent)
{
    // The ring is made by the registry and not with new, so that it has an id and the undo manager
    // can record it.
    const auto ring = registry().createItem(wz::edit::PieChartTextType);
    if (parent)
        ring->setParent(registry().getItem(parent).get());
    return dynamic_cast<PieChartTextItem*>(registry().getGraphicsItem(ring));
}

HandlerPosition* TestHandlers::select(QGraphicsItem* item)
{
    // The item must be known to the registry: for others getItemHandler returns null, which would
    // end up in the list.
    auto* handler = dynamic_cast<HandlerPosition*>(registry().getItemHandler(item));
    scene_->getHandlers().append(handler);
    return handler;
}

void TestHandlers::showView()
{
    view_ = std::make_unique<QGraphicsView>(scene_.get());
    // Without scroll bars the viewport keeps its size, and the view is centred after it is shown,
    // when that size is settled. The mouse points used lie within 100 of the origin and so are
    // visible.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->resize(400, 400);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    view_->centerOn(0, 0);
}

// Presses at the first point, moves through the others and releases at the last.
void TestHandlers::dragThrough(const QList<QPointF>& scenePoints)
{
    sendMouse(
        *view_, QEvent::MouseButtonPress, scenePoints.first(), Qt::LeftButton, Qt::LeftButton);
    // The first point is the press, so a path of n points sends n - 1 moves, the count that drag
    // checks for.
    for (const QPointF& point : scenePoints.mid(1))
        sendMouse(*view_, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
    sendMouse(*view_, QEvent::MouseButtonRelease, scenePoints.last(), Qt::LeftButton, Qt::NoButton);
}

void TestHandlers::setsByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QVector<HandlerPolar>>("subs");
    // Radius, rotation, angle, start tip, end tip.
    QTest::newRow("free bracket") << "free bracket" << true
                                  << QVector<HandlerPolar> { { 50, 40 }, { 50, 20 }, { 50, 60 },
                                         { 40, 20 }, { 40, 60 } };
    // The slice dictates place, direction and angle: radius and tips only.
    QTest::newRow("bracket on a slice")
        << "bracket on a slice" << false
        << QVector<HandlerPolar> { { 45, 30 }, { 35, 0 }, { 35, 60 } };
    // Rotation on the outer radius, radius halfway along the arc.
    QTest::newRow("top-level ring")
        << "top-level ring" << true << QVector<HandlerPolar> { { 40, 10 }, { 40, 70 } };
    QTest::newRow("ring on a slice")
        << "ring on a slice" << false << QVector<HandlerPolar> { { 50, 45 } };
    QTest::newRow("free arc text")
        << "free arc text" << true << QVector<HandlerPolar> { { 25, 30 } };
    QTest::newRow("arc text on a slice")
        << "arc text on a slice" << false << QVector<HandlerPolar> { { 42, 30 } };
    // The end (20, 0) of a line turned by 90 shows straight above its start.
    QTest::newRow("free line") << "free line" << true << QVector<HandlerPolar> { { 20, 90 } };
    QTest::newRow("line on a line")
        << "line on a line" << false << QVector<HandlerPolar> { { 10, 270 } };
    QTest::newRow("free rect text")
        << "free rect text" << true << QVector<HandlerPolar> { { 30, 15 } };
    // Unlike a bracket, ring or arc text, a rect text on a slice can still be moved. Its offset
    // adds to the slice's direction: 30 + 15 = 45.
    QTest::newRow("rect text on a slice")
        << "rect text on a slice" << true << QVector<HandlerPolar> { { 30, 45 } };
    QTest::newRow("free subspace")
        << "free subspace" << true << QVector<HandlerPolar> { { 30, 320 } };
    QTest::newRow("subspace on a slice")
        << "subspace on a slice" << true << QVector<HandlerPolar> { { 30, 350 } };
}

// The position handle hangs below the item's parent at the item's origin, yellow and movable
// or gray and fixed; its red sub-handles sit where the item's geometry puts them, in order.
void TestHandlers::setsByKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, movable);
    QFETCH(QVector<HandlerPolar>, subs);
    HandlerPosition* handler = buildHandled(kind, *scene_);
    scene_->getHandlers().append(handler);
    QGraphicsItem* item = handler->getHandledItem();
    QCOMPARE(handler->scene(), scene_.get());
    // The handle is a sibling of its item and not a child, so the item's rotation does not turn
    // it.
    QCOMPARE(handler->parentItem(), item->parentItem());
    QVERIFY(wz::test::near(handler->pos(), item->pos()));
    QCOMPARE(handler->zValue(), handlerZ);
    QCOMPARE(paintedColor(*handler), QColor(movable ? Qt::yellow : Qt::gray));
    QCOMPARE(bool(handler->flags() & QGraphicsItem::ItemIsMovable), movable);

    const auto actual = subsOf(*handler);
    // Checked first, because a failed QCOMPARE leaves the function and the loop below indexes
    // actual by the expected count.
    QCOMPARE(int(actual.size()), subs.size());
    for (int i = 0; i < subs.size(); ++i) {
        wz::edit::HandlerSub* sub = actual[i];
        QVERIFY2(
            wz::test::near(sub->pos(), wz::edit::toPoint(subs[i]), 1e-6), QByteArray::number(i));
        QCOMPARE(sub->getHandledItem(), handler->getHandledItem());
        QCOMPARE(paintedColor(*sub), QColor(Qt::red));
        QVERIFY(sub->flags() & QGraphicsItem::ItemIsMovable);
        QCOMPARE(sub->zValue(), handlerZ);
    }
}

void TestHandlers::hitSquare_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("hit");
    QTest::newRow("centre") << QPointF(0, 0) << true;
    // The square reaches 5.5 from the centre on each side, so 5.4 is in and 5.6 is out.
    QTest::newRow("inside a corner") << QPointF(5.4, -5.4) << true;
    QTest::newRow("inside the other corner") << QPointF(-5.4, 5.4) << true;
    // About 7.07 from the centre, so a circle that fits the square would miss it.
    QTest::newRow("outside the circle, inside the square") << QPointF(5, 5) << true;
    QTest::newRow("right of it") << QPointF(5.6, 0) << false;
    QTest::newRow("above it") << QPointF(0, -5.6) << false;
}

// The whole square around the circle takes a press, nothing beyond.
void TestHandlers::hitSquare()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, hit);
    HandlerPosition* handler = buildHandled(QStringLiteral("free subspace"), *scene_);
    scene_->getHandlers().append(handler);
    QCOMPARE(handler->boundingRect(), QRectF(-5.5, -5.5, 11, 11));
    QCOMPARE(scene_->items(handler->scenePos() + offset).contains(handler), hit);
}

// The handle set on a ring inside a slice is found first, above a line that shares its parent
// and starts at the ring's origin.
void TestHandlers::handlesAboveSiblings()
{
    PieChartTextItem* slice = addSlice(*scene_);
    auto* ring = new PieChartTextItem();
    slice->addChild(ring);
    auto* line = new LineItem();
    slice->addChild(line);
    // The offset counts from where the slice puts its children, so this difference lands the line
    // on the ring's origin.
    line->setPositionOffsetFromParent(ring->pos() - slice->getPositionForChild());
    auto* handler = new wz::edit::PieChartItemHandler(ring);
    scene_->getHandlers().append(handler);
    // QGraphicsScene lists found items from the top down, so the first is the one a press would
    // reach.
    const QList<QGraphicsItem*> found = scene_->items(handler->sceneBoundingRect());
    QVERIFY(found.contains(line));
    QCOMPARE(found.first(), handler);
}

// Where a sub-handle overlaps its position handle, the position handle is on top.
void TestHandlers::subsBehindPositionHandle()
{
    auto* line = new LineItem();
    scene_->addItem(line);
    line->setEndPoint(QPointF(3, 0));
    auto* handler = new wz::edit::LineItemHandler(line);
    scene_->getHandlers().append(handler);
    // The point lies midway between the two handles' centres at 0 and 3 and also on the line,
    // which is the third item found. Qt stacks a child above its parent by default, so the
    // expected order needs the sub-handle to stack behind.
    const QList<QGraphicsItem*> found = scene_->items(QPointF(1.5, 0));
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0], handler);
    QCOMPARE(found[1], subsOf(*handler).front());
}

// A text that keeps its size when the view zooms keeps a handle of unchanged size too.
void TestHandlers::keepsSizeWithItemWhenZoomed()
{
    auto* text = new RectTextItem();
    scene_->addItem(text);
    text->setIgnoreTransformations(true);
    auto* handler = new wz::edit::RectTextItemHandler(text);
    scene_->getHandlers().append(handler);
    showView();
    // Items that follow the view would now measure 3 in the device transform; m11 is the
    // horizontal scale and stays 1 for these.
    view_->scale(3, 3);
    const auto scaleOf = [this](QGraphicsItem* item) {
        return item->deviceTransform(view_->viewportTransform()).m11();
    };
    QCOMPARE(scaleOf(text), 1.0);
    QCOMPARE(scaleOf(handler), 1.0);
    QCOMPARE(scaleOf(subsOf(*handler).front()), 1.0);
}

// The registry hands the selected slice to its kind's handle set.
void TestHandlers::registryBuildsSet()
{
    PieChartTextItem* ring = createRing();
    HandlerPosition* handler = select(ring);
    QVERIFY(dynamic_cast<wz::edit::PieChartItemHandler*>(handler));
    QCOMPARE(handler->getHandledItem(), static_cast<wz::graphics::BaseItem*>(ring));
    LineItem line;
    QVERIFY(!registry().getItemHandler(&line));
}

void TestHandlers::drag_data()
{
    // -1 picks the position handle; 0 and 1 index the sub-handles, rotation and then radius.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QList<QPointF>>("path");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("radius");
    // The ring: at the origin, 40 thick, a half turn; its rotation handle at (40, 0), its
    // radius handle at (0, -40).
    QTest::newRow("position") << -1 << QList<QPointF> { { 0, 0 }, { 10, 5 }, { 30, 20 } }
                              << QPointF(30, 20) << 0.0 << 40.0;
    QTest::newRow("rotation to straight above")
        << 0 << QList<QPointF> { { 40, 0 }, { 30, -30 }, { 0, -40 } } << QPointF(0, 0) << 90.0
        << 40.0;
    // The path ends at (0, 40), which is direction 270, and the ring keeps its radius. In the
    // radius row after it the path ends at (30, -40), at distance 50, since 900 + 1600 = 2500.
    QTest::newRow("rotation to below")
        << 0 << QList<QPointF> { { 40, 0 }, { 0, 40 } } << QPointF(0, 0) << 270.0 << 40.0;
    // Off the middle of the arc: only the distance counts.
    QTest::newRow("radius") << 1 << QList<QPointF> { { 0, -40 }, { 5, -50 }, { 30, -40 } }
                            << QPointF(0, 0) << 0.0 << 50.0;
}

// A drag through the view writes each move into the ring, tells the scene each time and is
// one undo step that undo reverts.
void TestHandlers::drag()
{
    QFETCH(int, handle);
    QFETCH(QList<QPointF>, path);
    QFETCH(QPointF, position);
    QFETCH(double, rotation);
    QFETCH(double, radius);
    PieChartTextItem* ring = createRing();
    ring->setRadiusOffset(40);
    ring->setAngle(180);
    // Taken after the ring is set up directly, outside a transaction, so undo must come back to
    // this state and not to a ring of default size.
    const QByteArray before = json(registry());
    HandlerPosition* handler = select(ring);
    Handler* dragged = handle < 0 ? static_cast<Handler*>(handler) : subsOf(*handler).at(handle);
    showView();
    // The path must begin on the handle, or the press would miss it.
    QVERIFY(wz::test::near(dragged->scenePos(), path.first(), 1e-9));
    QSignalSpy changed(scene_.get(), &wz::edit::Scene::signalHandlerChanged);
    QSignalSpy sceneChanged(scene_.get(), &wz::edit::Scene::signalSceneChanged);

    dragThrough(path);
    // Three points make two moves and two signals; the scene itself reports one change for the
    // whole drag.
    QCOMPARE(changed.size(), path.size() - 1);
    QCOMPARE(sceneChanged.size(), 1);
    QVERIFY(!scene_->mouseGrabberItem());
    QVERIFY(wz::test::near(ring->pos(), position, 1e-9));
    QVERIFY(std::abs(ring->getRot() - rotation) < 1e-9);
    QVERIFY(std::abs(ring->getRadiusFull() - radius) < 1e-9);
    // The set follows the ring.
    QVERIFY(wz::test::near(handler->pos(), ring->pos()));
    const auto subs = subsOf(*handler);
    QVERIFY(wz::test::near(subs[0]->pos(), wz::edit::toPoint(wz::edit::placeRotation(*ring))));
    QVERIFY(wz::test::near(subs[1]->pos(), wz::edit::toPoint(wz::edit::placeRadius(*ring))));

    // One undo clears the changed state, which shows that the drag left one step behind.
    QVERIFY(scene_->hasChanged());
    scene_->getUndoManager().undo();
    QVERIFY(!scene_->hasChanged());
    QCOMPARE(json(registry()), before);
}

// Another button pressed and released during a drag leaves the drag one step.
void TestHandlers::secondButtonKeepsOneStep()
{
    PieChartTextItem* ring = createRing();
    const QByteArray before = json(registry());
    select(ring);
    showView();
    QSignalSpy sceneChanged(scene_.get(), &wz::edit::Scene::signalSceneChanged);
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    sendMouse(*view_, QEvent::MouseButtonPress, { 0, 0 }, Qt::LeftButton, Qt::LeftButton);
    sendMouse(*view_, QEvent::MouseMove, { 10, 0 }, Qt::NoButton, Qt::LeftButton);
    // The right press and release fall between two moves. As left is still held, no step may be
    // finished at this point, and the next move has to go on dragging the ring to (30, 20).
    sendMouse(*view_, QEvent::MouseButtonPress, { 10, 0 }, Qt::RightButton, both);
    sendMouse(*view_, QEvent::MouseButtonRelease, { 10, 0 }, Qt::RightButton, Qt::LeftButton);
    QVERIFY(sceneChanged.isEmpty());
    sendMouse(*view_, QEvent::MouseMove, { 30, 20 }, Qt::NoButton, Qt::LeftButton);
    sendMouse(*view_, QEvent::MouseButtonRelease, { 30, 20 }, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(sceneChanged.size(), 1);
    QVERIFY(wz::test::near(ring->pos(), QPointF(30, 20)));
    scene_->getUndoManager().undo();
    QVERIFY(!scene_->hasChanged());
    QCOMPARE(json(registry()), before);
}

// A press on the gray handle of a nested ring is not taken: it opens no transaction, so undo
// right after it still reverts the step before.
void TestHandlers::grayPressOpensNothing()
{
    PieChartTextItem* root = createRing();
    PieChartTextItem* nested = createRing(root);
    root->setRadiusOffset(20);
    nested->setRadiusOffset(20);
    wz::edit::UndoManager& undo = scene_->getUndoManager();
    // changeItem is called while root is still at (0, 0), the place the undo at the end must bring
    // back.
    undo.changeBegin();
    undo.changeItem(*registry().getItem(root));
    root->setPos(-50, 30);
    undo.changeEnd();
    HandlerPosition* handler = select(nested);
    QVERIFY(!(handler->flags() & QGraphicsItem::ItemIsMovable));
    showView();
    // Created after the move of root, so they count just what the press and drag cause.
    QSignalSpy changed(scene_.get(), &wz::edit::Scene::signalHandlerChanged);
    QSignalSpy sceneChanged(scene_.get(), &wz::edit::Scene::signalSceneChanged);

    // The nested ring sits on root's origin, at (-50, 30) in the scene, and has to stay there
    // though the drag goes 20 to the right.
    dragThrough({ handler->scenePos(), handler->scenePos() + QPointF(20, 0) });
    QVERIFY(changed.isEmpty());
    QVERIFY(sceneChanged.isEmpty());
    QVERIFY(!scene_->mouseGrabberItem());
    QVERIFY(wz::test::near(nested->scenePos(), QPointF(-50, 30)));
    undo.undo();
    QVERIFY(wz::test::near(root->pos(), QPointF(0, 0)));
    QVERIFY(!scene_->hasChanged());
}

WZ_TEST_MAIN(TestHandlers)
#include "tst_Handlers.moc"
