// The editor's scene: the take-over of a viewer chart, the paint mode and the cursor modes.

#include "edit/PropertiesWidget.h"
#include "editor/EditorScene.h"
#include "editor/Handler.h"
#include "editor/ItemTypeNumber.h"
#include "graphics/PaintTreeWidget.h"
#include "graphics/PieChartTextItem.h"
#include "resources/Resources.h"
#include "tests/editor/ViewerChart.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <map>
#include <memory>

using Vorlan::Edit::Scene;
using wz::edit::PropertyItem;
using wz::graphics::PieChartTextItem;
using wz::test::ViewerChart;

namespace {

// What a paint leaves on a slice.
enum class Shade { Begin, Between, End, Kept };

using SetMode = void (Scene::*)();

// Delivers the press straight to the scene, so no view or window is needed. sendEvent handles it
// before returning, and the effect can be checked on the next line. No release follows.
void press(Scene& scene, const QPointF& position, Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setScenePos(position);
    event.setButton(button);
    event.setButtons(button);
    QCoreApplication::sendEvent(&scene, &event);
}

// Gives null both for an unknown id and for an item that is not a slice; fills uses that as its
// end condition.
PieChartTextItem* sliceOf(Scene& scene, PropertyItem::Id id)
{
    return dynamic_cast<PieChartTextItem*>(scene.getManager().getGraphicsItem(id));
}

// A point of the slice's ring where it is the top-most item.
QPointF pointOn(Scene& scene, QGraphicsItem* item)
{
    // Scans the bounding rectangle row by row in steps of one unit. The rectangle also covers the
    // hole of a ring and its neighbours, so each point is tested for what really lies on top
    // there. The identity transform stands in for a view.
    const QRectF bounds = item->sceneBoundingRect();
    for (double y = bounds.top(); y < bounds.bottom(); y += 1.0) {
        for (double x = bounds.left(); x < bounds.right(); x += 1.0) {
            const QList<QGraphicsItem*> hits = scene.items(
                QPointF(x, y), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
            if (!hits.isEmpty() && hits.first() == item)
                return { x, y };
        }
    }
    qFatal("no point on the item");
}

// A point where `over` is the top-most item and `below` lies under it.
QPointF pointOver(Scene& scene, QGraphicsItem* over, QGraphicsItem* below)
{
    // Steps by half a unit, finer than pointOn, because the upper item may be as thin as the
    // strokes of letters. Both conditions are needed: a press there hits the upper item first
    // while the lower one is still reachable beneath it.
    const QRectF bounds = over->sceneBoundingRect();
    for (double y = bounds.top(); y < bounds.bottom(); y += 0.5) {
        for (double x = bounds.left(); x < bounds.right(); x += 0.5) {
            const QList<QGraphicsItem*> hits = scene.items(
                QPointF(x, y), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
            if (!hits.isEmpty() && hits.first() == over && hits.contains(below))
                return { x, y };
        }
    }
    qFatal("no point where one item lies over the other");
}

QColor fillOf(Scene& scene, PropertyItem::Id id)
{
    return sliceOf(scene, id)->getBrush().color();
}

// Walks the ids upwards from 1 and stops at the first that is not a slice. With slices 1 to 4 and
// an arc text as 5 the map holds four colours, so an added annotation does not change the
// comparison.
std::map<PropertyItem::Id, QColor> fills(Scene& scene)
{
    std::map<PropertyItem::Id, QColor> result;
    for (PropertyItem::Id id = 1; sliceOf(scene, id); ++id)
        result[id] = fillOf(scene, id);
    return result;
}

// An item with a handler is a selected one; the tests read the selection from this map.
bool isHandled(Scene& scene, QGraphicsItem* item)
{
    return scene.getHandlers().find(item) != scene.getHandlers().end();
}

} // namespace

// Needed to pass these types through test data columns and QFETCH. The declarations specialise a
// Qt template and so stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Shade)
Q_DECLARE_METATYPE(SetMode)

class TestEditorScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registersTheSixKinds();
    void fileInfo();
    void takeOverCopiesTheShownChart();
    void takeOverOfNoChartOnlyFits();
    void paint_data();
    void paint();
    void paintLevelsFromOptions_data();
    void paintLevelsFromOptions();
    void paintUnderArcText();
    void paintOnEmptyCanvas();
    void paintWithoutOptionsDoesNothing();
    void modeSwitchClearsSelection_data();
    void modeSwitchClearsSelection();
    void selectionModeKeepsSelection();
    void addModeAddsUnderThePress_data();
    void addModeAddsUnderThePress();

private:
    // The take-over of the test chart; ids 1 to 4 are root, a, a1 and b.
    void takeOver();

    // The scene is given a plain pointer to the options widget, so the widget has to outlive it.
    // The chart is needed just until it has been taken over.
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<wz::graphics::operation::PaintTreeWidget> options_;
    std::unique_ptr<ViewerChart> chart_;
};

void TestEditorScene::initTestCase()
{
    wz::initResources();
    // For the signal spies.
    qRegisterMetaType<PropertyItem::Id>("wz::edit::PropertyItem::Id");
}

// Runs before each data row as well as each plain test, so ids start again from 1 and no undo step
// carries over.
void TestEditorScene::init()
{
    scene_ = std::make_unique<Scene>();
    options_ = std::make_unique<wz::graphics::operation::PaintTreeWidget>();
    scene_->setToolOptionPaintTreeWidget(options_.get());
    chart_ = std::make_unique<ViewerChart>();
}

void TestEditorScene::cleanup()
{
    // The scene goes first because it was given the address of the options widget.
    scene_.reset();
    options_.reset();
    chart_.reset();
}

void TestEditorScene::takeOver()
{
    // Ids are handed out parent first, branch by branch, which gives root 1, a 2, a1 3 and b 4.
    // The next item added to the scene therefore gets id 5, a number many tests rely on.
    scene_->slotCreatePieChart(chart_->root.get());
}

void TestEditorScene::registersTheSixKinds()
{
    for (int type : { 5, 1, 2, 6, 7, 8 }) {
        const auto item = scene_->getManager().createItem(type);
        QVERIFY2(item, qPrintable(QString::number(type)));
        QCOMPARE(item->getType(), type);
    }
    // Numbers 3 and 4 lie between registered ones but have no item type, and creating them gives
    // null.
    QVERIFY(!scene_->getManager().createItem(3));
    QVERIFY(!scene_->getManager().createItem(4));
}

void TestEditorScene::fileInfo()
{
    const wz::JsonDataFile::Info info = Scene::getFileInfo(QStringLiteral("chart.pie"));
    QCOMPARE(info.fileName, QStringLiteral("chart.pie"));
    QCOMPARE(info.descriptor, QStringLiteral("vorlan-piechart"));
    QCOMPARE(info.version, 1);
    QCOMPARE(Scene::DESCRIPTOR, QStringLiteral("vorlan-piechart"));
}

void TestEditorScene::takeOverCopiesTheShownChart()
{
    // Set up before the take-over to catch its signal. Four items are created, yet a single signal
    // with the root's id is expected.
    QSignalSpy created(scene_.get(), &Scene::signalItemCreated);
    takeOver();

    const ViewerChart::Slice* viewerSlices[]
        = { chart_->root.get(), chart_->a, chart_->a1, chart_->b };
    // The parent ids in the order of the slices: root has none, a and b hang below 1, and a1 hangs
    // below 2.
    const PropertyItem::Id parents[] = { 0, 1, 2, 1 };
    for (PropertyItem::Id id = 1; id <= 4; ++id) {
        const ViewerChart::Slice& viewer = *viewerSlices[id - 1];
        const auto editable = scene_->getManager().getItem(id);
        PieChartTextItem* slice = sliceOf(*scene_, id);
        QVERIFY(editable && slice);
        // The editor has to build its own slices; a slice of the viewer's class here would mean
        // that the item was moved over and not copied.
        QVERIFY(!dynamic_cast<ViewerChart::Slice*>(slice));
        QCOMPARE(editable->getType(), int(wz::edit::PieChartTextType));
        QCOMPARE(editable->getParentId(), parents[id - 1]);
        QCOMPARE(slice->getText().getText(), viewer.getText().getText());
        QCOMPARE(slice->getBrush().color(), viewer.getColor());
        QCOMPARE(slice->getBrush().color().alpha(), viewer.getColor().alpha());
        QCOMPARE(slice->getCount(), viewer.getCount());
        QCOMPARE(slice->getRadiusOffsetFromParent(), viewer.getRadiusOffsetFromParent());
        if (id > 1)
            QCOMPARE(slice->getOrder(), viewer.getOrder());
    }
    QVERIFY(!scene_->getManager().getItem(5));
    QCOMPARE(sliceOf(*scene_, 3)->getCount(), ViewerChart::bigCount);

    PieChartTextItem* root = sliceOf(*scene_, 1);
    QCOMPARE(root->pos(), QPointF(0, 0));
    QVERIFY(!root->parentItem());
    QCOMPARE(created.size(), 1);
    QCOMPARE(created.first().first().value<PropertyItem::Id>(), PropertyItem::Id(1));
    // The root comes out selected, and the take-over does not count as a change, so a chart just
    // taken over has nothing to save.
    QVERIFY(isHandled(*scene_, root));
    QVERIFY(!scene_->hasChanged());
    // The scene rectangle is the bounds of the items plus 11 units on each side.
    QCOMPARE(scene_->sceneRect(), scene_->itemsBoundingRect().adjusted(-11, -11, 11, 11));

    // The copy shares nothing with the viewer's chart.
    chart_.reset();
    QCOMPARE(root->getText().getText(), QStringLiteral("root"));
}

void TestEditorScene::takeOverOfNoChartOnlyFits()
{
    QSignalSpy created(scene_.get(), &Scene::signalItemCreated);
    scene_->slotCreatePieChart(nullptr);
    QVERIFY(scene_->items().isEmpty());
    QVERIFY(created.isEmpty());
    // Without items the bounds are empty at the origin, so the margin of 11 on each side alone
    // makes a rectangle from -11 to 11, 22 wide and high.
    QCOMPARE(scene_->sceneRect(), QRectF(-11, -11, 22, 22));
    QVERIFY(!scene_->hasChanged());
}

void TestEditorScene::paint_data()
{
    QTest::addColumn<PropertyItem::Id>("pressed");
    QTest::addColumn<Qt::MouseButton>("button");
    // Automatic levels: the depth of the pressed slice's subtree.
    QTest::newRow("leaf") << PropertyItem::Id(3) << Qt::LeftButton;
    QTest::newRow("leaf, right button") << PropertyItem::Id(4) << Qt::RightButton;
}

// A leaf is a subtree of depth one, so its single level takes the first colour and no other slice
// changes. The two rows also show that painting does not depend on the mouse button.
void TestEditorScene::paint()
{
    QFETCH(PropertyItem::Id, pressed);
    QFETCH(Qt::MouseButton, button);
    takeOver();
    const auto before = fills(*scene_);
    scene_->setCursorModePaint();
    // Watching starts after the mode switch, so the one signal counted below comes from the press.
    QSignalSpy changed(scene_.get(), &Scene::signalSceneChanged);

    press(*scene_, pointOn(*scene_, sliceOf(*scene_, pressed)), button);

    auto expected = before;
    expected[pressed] = options_->colorBegin();
    QCOMPARE(fills(*scene_), expected);
    QCOMPARE(changed.size(), 1);
    QVERIFY(scene_->hasChanged());
    // Undo has to restore the colours and also the unchanged state, which shows that the paint was
    // a single step since the take-over.
    scene_->slotUndo();
    QCOMPARE(fills(*scene_), before);
    QVERIFY(!scene_->hasChanged());
}

void TestEditorScene::paintLevelsFromOptions_data()
{
    QTest::addColumn<int>("levels");
    // For root, a, a1 and b.
    QTest::addColumn<QList<Shade>>("shades");
    // Zero levels means automatic. The tree is three deep, so root takes the first colour, a and b
    // share the middle one, and a1 takes the last.
    QTest::newRow("auto: the depth of the tree")
        << 0 << QList<Shade> { Shade::Begin, Shade::Between, Shade::End, Shade::Between };
    // With two levels the last colour is already reached by a and b, and a1 lies below the painted
    // levels and keeps its own.
    QTest::newRow("two") << 2 << QList<Shade> { Shade::Begin, Shade::End, Shade::Kept, Shade::End };
    QTest::newRow("one") << 1
                         << QList<Shade> { Shade::Begin, Shade::Kept, Shade::Kept, Shade::Kept };
}

void TestEditorScene::paintLevelsFromOptions()
{
    QFETCH(int, levels);
    QFETCH(QList<Shade>, shades);
    takeOver();
    // The number of levels is read from the options widget when painting, so the test sets it
    // through the form's spin box as a user would.
    wz::test::formChild<QSpinBox>(*options_, "levelNumberSpinBox")->setValue(levels);
    const auto before = fills(*scene_);
    scene_->setCursorModePaint();

    press(*scene_, pointOn(*scene_, sliceOf(*scene_, 1)));

    const QColor begin = options_->colorBegin();
    const QColor end = options_->colorEnd();
    for (PropertyItem::Id id = 1; id <= 4; ++id) {
        const QColor fill = fillOf(*scene_, id);
        switch (shades.at(int(id) - 1)) {
        case Shade::Begin:
            QCOMPARE(fill, begin);
            break;
        case Shade::Between:
            // The mixed colour is not computed again here; it has to differ from both ends and
            // from the slice's former fill.
            QVERIFY(fill != begin && fill != end && fill != before.at(id));
            break;
        case Shade::End:
            QCOMPARE(fill, end);
            break;
        case Shade::Kept:
            QCOMPARE(fill, before.at(id));
            break;
        }
    }
    // One step for the whole subtree.
    scene_->slotUndo();
    QCOMPARE(fills(*scene_), before);
    QVERIFY(!scene_->hasChanged());
}

// The text hangs on a's outer circle, its letters over a1, a's only child.
void TestEditorScene::paintUnderArcText()
{
    takeOver();
    PieChartTextItem* a1 = sliceOf(*scene_, 3);
    // The text becomes item 5 with slice a as its parent, and adding it is an undo step of its
    // own.
    scene_->itemAddArcText(QPointF(), sliceOf(*scene_, 2));
    const auto text = scene_->getManager().getItem(5);
    QVERIFY(text);
    text->setPropertyValue(QStringLiteral("radius"), 2.0);
    const auto before = fills(*scene_);
    scene_->setCursorModePaint();

    // The top-most item at this point is the text, which cannot be painted. The paint has to pass
    // through it to a1, and not go to a, the parent of the text.
    press(*scene_, pointOver(*scene_, scene_->getManager().getGraphicsItem(5), a1));

    auto expected = before;
    expected[3] = options_->colorBegin();
    QCOMPARE(fills(*scene_), expected);
    scene_->slotUndo();
    QCOMPARE(fills(*scene_), before);
    // One undo takes back the paint alone. The text was added in an earlier step and has to
    // survive it.
    QVERIFY(scene_->getManager().getItem(5));
}

void TestEditorScene::paintOnEmptyCanvas()
{
    takeOver();
    const auto before = fills(*scene_);
    scene_->setCursorModePaint();
    QSignalSpy changed(scene_.get(), &Scene::signalSceneChanged);
    // Far outside the small test chart, so no item lies under the press. Such a press leaves no
    // undo step and sends no change signal.
    press(*scene_, QPointF(10000, 10000));
    QCOMPARE(fills(*scene_), before);
    QVERIFY(changed.isEmpty());
    QVERIFY(!scene_->hasChanged());
}

void TestEditorScene::paintWithoutOptionsDoesNothing()
{
    takeOver();
    // Clears the widget that init has set. The press still hits a slice in paint mode, so the
    // missing options are the sole reason for nothing being painted.
    scene_->setToolOptionPaintTreeWidget(nullptr);
    const auto before = fills(*scene_);
    scene_->setCursorModePaint();
    press(*scene_, pointOn(*scene_, sliceOf(*scene_, 3)));
    QCOMPARE(fills(*scene_), before);
    QVERIFY(!scene_->hasChanged());
}

void TestEditorScene::modeSwitchClearsSelection_data()
{
    QTest::addColumn<SetMode>("setMode");
    QTest::newRow("paint") << &Scene::setCursorModePaint;
    QTest::newRow("arc bracket") << &Scene::setCursorModeAddArcBracket;
    QTest::newRow("arc text") << &Scene::setCursorModeAddArcText;
    QTest::newRow("rect text") << &Scene::setCursorModeAddRectText;
    QTest::newRow("elbow text") << &Scene::setCursorModeAddElbowText;
    QTest::newRow("line") << &Scene::setCursorModeAddLine;
    QTest::newRow("subspace") << &Scene::setCursorModeAddSubSpace;
}

void TestEditorScene::modeSwitchClearsSelection()
{
    QFETCH(SetMode, setMode);
    // The caller owns the properties sheet. Being local, it is destroyed before cleanup destroys
    // the scene it belongs to.
    const std::unique_ptr<wz::edit::PropertiesWidget> sheet(scene_->getPropertiesWidget());
    takeOver();
    QVERIFY(isHandled(*scene_, sliceOf(*scene_, 1)));
    QVERIFY(sheet->isEnabled());
    // Created after the take-over, whose selection of the root would otherwise be counted too.
    QSignalSpy selected(scene_.get(), &Scene::signalItemSelected);

    (scene_.get()->*setMode)();

    QVERIFY(scene_->getHandlers().empty());
    QCOMPARE(selected.size(), 1);
    // Id 0 stands for no item: clearing the selection is announced by one signal, which also
    // disables the sheet. The chart itself stays unchanged.
    QCOMPARE(selected.first().first().value<PropertyItem::Id>(), PropertyItem::Id(0));
    QVERIFY(!sheet->isEnabled());
    QVERIFY(!scene_->hasChanged());
}

void TestEditorScene::selectionModeKeepsSelection()
{
    const std::unique_ptr<wz::edit::PropertiesWidget> sheet(scene_->getPropertiesWidget());
    takeOver();
    QSignalSpy selected(scene_.get(), &Scene::signalItemSelected);
    // Unlike the other modes, this one leaves the handlers and the sheet alone and sends no
    // selection signal.
    scene_->setCursorModeSelection();
    QVERIFY(isHandled(*scene_, sliceOf(*scene_, 1)));
    QVERIFY(selected.isEmpty());
    QVERIFY(sheet->isEnabled());

    // A press in selection mode selects, as the editing scene does.
    press(*scene_, pointOn(*scene_, sliceOf(*scene_, 4)));
    QVERIFY(isHandled(*scene_, sliceOf(*scene_, 4)));
    // Moving the selection from root to b is no edit, so it must not mark the chart as changed.
    QVERIFY(!scene_->hasChanged());
}

void TestEditorScene::addModeAddsUnderThePress_data()
{
    QTest::addColumn<SetMode>("setMode");
    QTest::addColumn<int>("type");
    // The number of items one press creates, and so how many ids it uses up. The type column is
    // that of the first of them.
    QTest::addColumn<int>("added");
    QTest::newRow("arc bracket") << &Scene::setCursorModeAddArcBracket << 5 << 1;
    QTest::newRow("arc text") << &Scene::setCursorModeAddArcText << 1 << 1;
    QTest::newRow("rect text") << &Scene::setCursorModeAddRectText << 6 << 1;
    // Two lines and the text at their end.
    QTest::newRow("elbow text") << &Scene::setCursorModeAddElbowText << 7 << 3;
    QTest::newRow("line") << &Scene::setCursorModeAddLine << 7 << 1;
    QTest::newRow("subspace") << &Scene::setCursorModeAddSubSpace << 8 << 1;
}

// Over a slice the new item hangs below it; over empty canvas it stands at the press.
void TestEditorScene::addModeAddsUnderThePress()
{
    QFETCH(SetMode, setMode);
    QFETCH(int, type);
    QFETCH(int, added);
    takeOver();
    (scene_.get()->*setMode)();
    PieChartTextItem* b = sliceOf(*scene_, 4);

    press(*scene_, pointOn(*scene_, b));
    // The four slices hold ids 1 to 4, so the first item of this press is 5, and the pressed slice
    // b, id 4, has to be its parent.
    const auto onSlice = scene_->getManager().getItem(5);
    QVERIFY(onSlice);
    QCOMPARE(onSlice->getType(), type);
    QCOMPARE(onSlice->getParentId(), PropertyItem::Id(4));
    // The new item is not selected while an add mode is active, so the next press adds again.
    QVERIFY(scene_->getHandlers().empty());

    const QPointF empty(-4000, 3000);
    press(*scene_, empty);
    // The second press starts after the ids of the first. One item per press gives 5 and 6, with 7
    // unused; the elbow text takes 5 to 7 and then 8 to 10, with 11 unused.
    const PropertyItem::Id atPress = 5 + added;
    const auto free = scene_->getManager().getItem(atPress);
    QVERIFY(free);
    QCOMPARE(free->getType(), type);
    QCOMPARE(free->getParentId(), PropertyItem::Id(0));
    // Without a parent the item's position is in scene coordinates and can be compared with the
    // press directly.
    QCOMPARE(scene_->getManager().getGraphicsItem(atPress)->pos(), empty);
    QVERIFY(!scene_->getManager().getItem(atPress + added));

    // One step each.
    scene_->slotUndo();
    QVERIFY(!scene_->getManager().getItem(atPress));
    QVERIFY(scene_->getManager().getItem(5));
    scene_->slotUndo();
    QVERIFY(!scene_->getManager().getItem(5));
    QVERIFY(!scene_->hasChanged());
}

WZ_TEST_MAIN(TestEditorScene)
#include "tst_EditorScene.moc"
