// The editing scene through a real view: selection presses, handle drags, the Delete key,
// undo, the added annotations, chart files and image exports, with the real property sheet.

#include "editor/Scene.h"

#include "edit/PropertiesWidget.h"
#include "editor/Handler.h"
#include "editor/ItemTypeNumber.h"
#include "graphics/AngularItem.h"
#include "graphics/CustomTraceItem.h"
#include "graphics/DynamicListCast.h"
#include "graphics/PieChartItem.h"
#include "graphics/SubSpaceItem.h"
#include "resources/Resources.h"
#include "tests/editor/EditorRegistry.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>

#include <sys/resource.h>

using wz::JsonDataFile;
using wz::edit::Handler;
using wz::edit::PropertyItem;
using wz::edit::Scene;
using Id = PropertyItem::Id;

namespace {

using Add = void (Scene::*)(const QPointF&, QGraphicsItem*);

// The tests pass an operation by its key, so a data row stays readable and maps to a member
// function of Scene. Both itemAdd and unknownTypeAddsNothing look the key up with at(), which
// throws for a name that has no entry. The elbow text adds three items and so has a test of its
// own besides its entry here.
const std::map<QString, Add>& addOperations()
{
    static const std::map<QString, Add> operations {
        { QStringLiteral("arc bracket"), &Scene::itemAddArcBracket },
        { QStringLiteral("arc text"), &Scene::itemAddArcText },
        { QStringLiteral("rect text"), &Scene::itemAddRectText },
        { QStringLiteral("elbow text"), &Scene::itemAddElbowText },
        { QStringLiteral("line"), &Scene::itemAddLine },
        { QStringLiteral("subspace"), &Scene::itemAddSubSpace },
    };
    return operations;
}

// A line from (-30, 20) to (10, 0), through (-10, 10).
QVariantMap crossingLine()
{
    // The end is relative to the position: -30 + 40 gives x = 10 and 20 - 20 gives y = 0. The
    // point (-10, 10), which the tests press, is the middle of the line.
    return { { QStringLiteral("position.x"), -30.0 }, { QStringLiteral("position.y"), 20.0 },
        { QStringLiteral("end.x"), 40.0 }, { QStringLiteral("end.y"), -20.0 } };
}

// Stands for the clicked slice's own default text in the expected values.
const QString sliceText = QStringLiteral("<slice text>");

// The descriptor has to match when a chart is read. failedReadChangesNothing saves under another
// one to provoke the exception.
JsonDataFile::Info infoOf(const QString& fileName)
{
    return JsonDataFile::Info(fileName, QStringLiteral("vorlan-piechart"), 1);
}

// One entry of a chart file in the form that JsonDataFile::save gets. A parent id of 0 marks a
// top-level item.
QJsonObject record(Id id, Id parentId, int type, const QJsonObject& data)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("parent-id"), parentId },
        { QStringLiteral("type"), type }, { QStringLiteral("data"), data } };
}

// Chart files whose items have bounds far beyond int, or not finite at all, by name.
QJsonArray damagedChart(const QString& name)
{
    if (name == QLatin1String("a line 1e20 long"))
        return { record(1, 0, wz::edit::LineType,
            { { QStringLiteral("end.x"), 1e20 }, { QStringLiteral("end.y"), 0.0 } }) };
    // A child at an infinite place below a turned parent: its scene bounds are NaN.
    const QJsonObject text { { QStringLiteral("text"), QStringLiteral("x") } };
    QJsonObject turned = text;
    turned[QStringLiteral("position.x")] = -100.0;
    turned[QStringLiteral("rotation")] = 45.0;
    QJsonObject far = text;
    far[QStringLiteral("position.x")] = 1e308;
    far[QStringLiteral("position.y")] = -1e308;
    return { record(1, 0, wz::edit::RectTextType, text),
        record(2, 0, wz::edit::RectTextType, turned),
        record(3, 2, wz::edit::LineType,
            { { QStringLiteral("end.x"), 1e308 }, { QStringLiteral("end.y"), -1e308 } }),
        record(4, 3, wz::edit::RectTextType, far) };
}

// A chart file of two texts at (-x, -y) and (x, y).
JsonDataFile::Info textsApart(const QString& fileName, double x, double y)
{
    const JsonDataFile::Info info = infoOf(fileName);
    QJsonArray records;
    for (const double side : { -1.0, 1.0 }) {
        const QJsonObject at { { QStringLiteral("position.x"), side * x },
            { QStringLiteral("position.y"), side * y },
            { QStringLiteral("text"), QStringLiteral("far") } };
        records.append(record(records.size() + 1, 0, wz::edit::RectTextType, at));
    }
    JsonDataFile::save(info, records);
    return info;
}

// The most memory the process has held so far.
double peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// The picture an exported file holds, drawn over a transparent canvas.
QImage pictureOf(const QString& fileName, bool svg)
{
    // Both branches end in ARGB32, so pixels and whole images can be compared without regard to
    // the format in the file.
    if (!svg)
        return QImage(fileName).convertToFormat(QImage::Format_ARGB32);
    // The view box size in whole units becomes the pixel size, so one unit of the SVG is drawn as
    // one pixel and the result can be held against the PNG sizes.
    QSvgRenderer renderer(fileName);
    QImage image(renderer.viewBox().size(), QImage::Format_ARGB32);
    // A new QImage has undefined content, and an SVG without a background leaves pixels untouched.
    // Without the fill the comparisons would read random values.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class TestScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { wz::initResources(); }
    void init();
    void cleanup();

    void pressTolerance_data();
    void pressTolerance();
    void topMostWins_data();
    void topMostWins();
    void hiddenSubSpaceTakesNoPress();
    void emptyCanvasClearsSelection();
    void pressFollowsChangesBehindTheScene_data();
    void pressFollowsChangesBehindTheScene();
    void onlyDeleteKeyDeletes_data();
    void onlyDeleteKeyDeletes();
    void pressOnDamagedChart_data();
    void pressOnDamagedChart();
    void pressOnPenlessText_data();
    void pressOnPenlessText();

    void dragIsOneStep();
    void dragThroughZoomedView();
    void dragBackPushesNothing();
    void deleteDuringDragGivesTwoSteps();
    void grayHandlePressOpensNothing();
    void undoReplacesHandles();

    void deleteSubtreeAndUndo();
    void handleSetsNeverOutliveTheirItems_data();
    void handleSetsNeverOutliveTheirItems();
    void newSubSpacesTakeVisibility_data();
    void newSubSpacesTakeVisibility();
    void undoOfReparentKeepsValues_data();
    void undoOfReparentKeepsValues();
    void undoOfDeleteKeepsStacking_data();
    void undoOfDeleteKeepsStacking();

    void itemAdd_data();
    void itemAdd();
    void bracketOnSliceSpansIt();
    void elbowText_data();
    void elbowText();
    void addingSubSpaceShowsAll();
    void unknownTypeAddsNothing_data();
    void unknownTypeAddsNothing();
    void importTwiceUndoOnce();
    void importUndoneWhateverTheOrder_data();
    void importUndoneWhateverTheOrder();
    void failedReadChangesNothing();
    void fitEmptyScene();
    void itemsTopMostFirst();

    void exportSize_data();
    void exportSize();
    void exportHasNoHandles_data();
    void exportHasNoHandles();
    void failedExportKeepsOldFile_data();
    void failedExportKeepsOldFile();
    void vastCanvasWritesNothing_data();
    void vastCanvasWritesNothing();
    void svgOutgrowsPngLimits();

private:
    // The static cast holds because init gives the scene an EditorRegistry. With another kind of
    // manager there the cast would be undefined behaviour.
    wz::test::EditorRegistry& registry()
    {
        return static_cast<wz::test::EditorRegistry&>(scene->getManager());
    }
    // Null once the item is deleted, which the tests use as their check for existence. Look the
    // item up again after an undo, since a restored item need not be the same object.
    QGraphicsItem* graphicsOf(Id id) { return registry().getGraphicsItem(id); }
    // A new item with the values set before it is attached.
    Id add(int type, Id parent = 0, const QVariantMap& values = {});
    Id ring(Id parent, double thickness, int count);
    // A point well inside the ring slice.
    QPointF onRing(Id id);
    QString path(const QString& name) const { return dir->filePath(name); }
    // Ids of every registered item with its record.
    std::map<Id, QByteArray> records();
    Id lastId();

    void mouse(
        QEvent::Type type, const QPointF& point, Qt::MouseButton button, Qt::MouseButtons buttons);
    void press(const QPointF& point)
    {
        mouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    }
    // Qt reports no causing button for a move, only the buttons held down. The left one has to
    // stay in the second argument or the move would not count as a drag.
    void moveTo(const QPointF& point)
    {
        mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
    }
    // The mirror image of press: the left button causes the event but is no longer among those
    // held.
    void release(const QPointF& point)
    {
        mouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    }
    // The release ends the drag that a press on a handle may have begun, so a click leaves the
    // scene ready for the next press.
    void click(const QPointF& point)
    {
        press(point);
        release(point);
    }
    std::vector<Handler*> handles() { return wz::dynamicListCast<Handler>(scene->items()); }
    // The yellow or gray handle of the selection, or null.
    Handler* positionHandle();
    // Needs a selection: without one positionHandle returns null and this dereferences it.
    QGraphicsItem* handledItem() { return positionHandle()->getHandledItem(); }
    QTreeWidget& sheetTree() { return *wz::test::formChild<QTreeWidget>(*sheet, "treeWidget"); }
    // What the sheet's widget of the path shows.
    QVariant shown(const QString& path);
    int undoSteps();

    // Members are destroyed from the last to the first, so the view goes before the scene it
    // shows. cleanup resets them in the same order.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<wz::edit::PropertiesWidget> sheet;
    std::unique_ptr<QGraphicsView> view;
};

// Builds the scene, its property sheet and a shown view anew. The view is set up so that one scene
// unit is one pixel, which lets the tests state mouse positions in scene coordinates.
void TestScene::init()
{
    dir = std::make_unique<QTemporaryDir>();
    scene = std::make_unique<Scene>(new wz::test::EditorRegistry);
    // The test owns the sheet from here on and deletes it in cleanup, ahead of the scene.
    sheet.reset(scene->getPropertiesWidget());
    view = std::make_unique<QGraphicsView>(scene.get());
    // Without frame and scroll bars the viewport takes up all 800 by 800 pixels of the view.
    // Either of them would shrink it below the scene rect and shift the mapping.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scene rect set on the view stays fixed when items are added or the scene's own rect
    // changes, so the view does not scroll during a test. Scene point (0, 0) lies at viewport
    // pixel (400, 400).
    view->setSceneRect(-400, -400, 800, 800);
    view->resize(800, 800);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Presses land exactly on the scene points the tests name.
    QCOMPARE(view->mapToScene(view->mapFromScene(QPointF(3, -7))), QPointF(3, -7));
}

void TestScene::cleanup()
{
    // The registry goes away with the scene, so it is checked first, but the result is verified
    // last: a failing QVERIFY returns at once and would skip the teardown.
    const bool consistent = registry().checkInvariants();
    view.reset();
    sheet.reset();
    scene.reset();
    dir.reset();
    QVERIFY(consistent);
}

// Works on the registry directly and so leaves no undo step. Tests can therefore expect
// hasChanged() to be false until they act through the scene, and undoSteps() to count just their
// own actions.
Id TestScene::add(int type, Id parent, const QVariantMap& values)
{
    const auto item = registry().createItem(type);
    for (auto value = values.begin(); value != values.end(); ++value)
        item->setPropertyValue(value.key(), value.value());
    // Parents are given by id, with 0 for top level. A nonzero id has to be registered, as the
    // lookup is dereferenced.
    if (parent != 0)
        item->setParent(registry().getItem(parent).get());
    return item->getId();
}

// With parent 0 this is the disc in the middle, otherwise a slice on the ring around its parent.
// The thickness is stored as the radius property.
Id TestScene::ring(Id parent, double thickness, int count)
{
    return add(wz::edit::PieChartTextType, parent,
        { { QStringLiteral("radius"), thickness }, { QStringLiteral("count"), count } });
}

// The label centre is added after the mapping, as an offset in scene units from the slice's
// origin, so a rotation of the slice is not applied to it here. The id must belong to a pie chart
// item.
QPointF TestScene::onRing(Id id)
{
    const auto* slice = dynamic_cast<wz::graphics::PieChartItem*>(graphicsOf(id));
    return slice->mapToScene(0, 0) + slice->getLabelCenter();
}

// Comparing two of these maps compares ids, parents, types and values at once. QJsonObject keeps
// its keys sorted, so equal records give equal bytes whatever order the values were set in, and
// the map removes the order of the registry's list.
std::map<Id, QByteArray> TestScene::records()
{
    std::map<Id, QByteArray> result;
    for (const QJsonValue& value : registry().toJson()) {
        // JSON numbers are doubles, hence the conversion back to Id.
        const QJsonObject object = value.toObject();
        result[Id(object[QLatin1String("id")].toDouble())]
            = QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    return result;
}

// The map is sorted by id, so its last key is the highest. That is the newest item as long as ids
// are handed out in rising order, which itemAdd checks. An empty registry gives 0.
Id TestScene::lastId()
{
    const auto all = records();
    return all.empty() ? 0 : all.rbegin()->first;
}

// Sends the event straight to the viewport, so the scene has handled it when this returns and no
// event loop has to run. The point passes through the view's current transform and is rounded to a
// whole pixel: at the scale set by init, (3, -7) becomes (403, 393).
void TestScene::mouse(
    QEvent::Type type, const QPointF& point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* viewport = view->viewport();
    const QPoint local = view->mapFromScene(point);
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The other handles of a selection are children of a handle, so the one whose parent is a chart
// item or nothing is the position handle. Relies on there being one selection at a time.
Handler* TestScene::positionHandle()
{
    for (Handler* handle : handles()) {
        if (!dynamic_cast<Handler*>(handle->parentItem()))
            return handle;
    }
    return nullptr;
}

// Column 2 of a row holds the property path and column 1 its editor. The editor is read through
// its Qt user property, such as the value of a spin box, so this works for any kind of editor. An
// unknown path or a row without an editor gives an invalid QVariant.
QVariant TestScene::shown(const QString& propertyPath)
{
    QTreeWidget& tree = sheetTree();
    for (QTreeWidgetItemIterator row(&tree); *row; ++row) {
        if ((*row)->text(2) != propertyPath)
            continue;
        QWidget* widget = tree.itemWidget(*row, 1);
        return widget ? widget->metaObject()->userProperty().read(widget) : QVariant();
    }
    return QVariant();
}

// Undoes every step; the scene is back at its first state afterwards.
int TestScene::undoSteps()
{
    // Call this once and last for its count: a second call returns 0, because nothing is left to
    // undo.
    int steps = 0;
    for (; scene->hasChanged(); ++steps)
        scene->slotUndo();
    return steps;
}

// The rows enclose the tolerance: 3 beside the shape still hits and 5 beside it misses, so the
// limit lies somewhere between.
void TestScene::pressTolerance_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("selected");
    QTest::newRow("on the shape") << QPointF(-2, 0) << true;
    QTest::newRow("3 beside") << QPointF(3, 0) << true;
    QTest::newRow("3 beside and 3 above") << QPointF(3, -3) << true;
    QTest::newRow("5 beside") << QPointF(5, 0) << false;
    QTest::newRow("5 beside and 5 below") << QPointF(5, 5) << false;
}

// Offsets from the right end of a disc's shape.
void TestScene::pressTolerance()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, selected);
    const Id root = ring(0, 50, 1);
    QGraphicsItem* disc = graphicsOf(root);
    // The edge is taken from the item's shape, not from the radius, so the offsets stay exact
    // however the radius turns into an outline.
    const double right = disc->mapToScene(disc->shape()).boundingRect().right();
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(QPointF(right, 0) + offset);
    // A miss is reported as well, as one signal with id 0.
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Id>(), selected ? root : Id(0));
    QCOMPARE(positionHandle() != nullptr, selected);
}

void TestScene::pressOnDamagedChart_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Id>("selected");
    const QString line = QStringLiteral("a line 1e20 long");
    const QString nan = QStringLiteral("an item with bounds not a number");
    QTest::newRow("on a line 1e20 long") << line << QPointF(300, 2) << Id(1);
    QTest::newRow("beside a line 1e20 long") << line << QPointF(300, 20) << Id(0);
    QTest::newRow("on a text next to bounds not a number") << nan << QPointF(4, -4) << Id(1);
    QTest::newRow("beside a text next to bounds not a number") << nan << QPointF(-30, 0) << Id(0);
}

// Items beyond int or with NaN bounds do not upset a press elsewhere; the sanitizer build
// reports any value converted out of range on the way.
void TestScene::pressOnDamagedChart()
{
    QFETCH(QString, chart);
    QFETCH(QPointF, point);
    QFETCH(Id, selected);
    const JsonDataFile::Info info = infoOf(path(QStringLiteral("damaged.pie")));
    JsonDataFile::save(info, damagedChart(chart));
    scene->loadFromFile(info);
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(point);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Id>(), selected);
}

void TestScene::pressOnPenlessText_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("selected");
    QTest::newRow("on the glyph") << QPointF(-1, 0) << true;
    QTest::newRow("3 beside") << QPointF(3, 0) << true;
    QTest::newRow("5 beside") << QPointF(5, 0) << false;
    QTest::newRow("in its hole") << QPointF() << false;
}

// Offsets from the right end of an O bent along a circle, or from the middle of its hole. The
// text has no pen: only its glyphs take presses.
void TestScene::pressOnPenlessText()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, selected);
    QFont font;
    font.setPixelSize(60);
    const Id text = add(wz::edit::ArcTextType, 0,
        { { QStringLiteral("text"), QStringLiteral("O") }, { QStringLiteral("font"), font },
            { QStringLiteral("radius"), 200.0 } });
    QGraphicsItem* item = graphicsOf(text);
    const QRectF glyph
        = item->mapToScene(dynamic_cast<wz::graphics::CustomTraceItem*>(item)->path())
              .boundingRect();
    const QPointF from
        = offset.isNull() ? glyph.center() : QPointF(glyph.right(), glyph.center().y());
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(from + offset);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Id>(), selected ? text : Id(0));
}

// The press at (-10, 10) is the middle of the crossing line and about 14 from the centre of the
// disc, well within its radius of 50, so both items lie under it in either row.
void TestScene::topMostWins_data()
{
    QTest::addColumn<int>("lowerType");
    QTest::addColumn<QPointF>("press");
    QTest::newRow("a line over a ring") << int(wz::edit::PieChartTextType) << QPointF(-10, 10);
    QTest::newRow("the later of two lines") << int(wz::edit::LineType) << QPointF(-10, 10);
}

void TestScene::topMostWins()
{
    QFETCH(int, lowerType);
    QFETCH(QPointF, press);
    const QVariantMap line = crossingLine();
    if (lowerType == wz::edit::LineType)
        add(lowerType, 0, line);
    else
        ring(0, 50, 1);
    // Added last, so it is stacked above the item before it.
    const Id upper = add(wz::edit::LineType, 0, line);
    // The lookup is checked by itself first. If only the click below fails, the fault lies in the
    // way from the mouse event to the selection.
    QVERIFY(scene->getSelectableItem(press) == graphicsOf(upper));
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(press);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Id>(), upper);
}

// A hidden subspace has no shape: a press where it lies selects nothing of it.
void TestScene::hiddenSubSpaceTakesNoPress()
{
    add(wz::edit::SubSpaceType, 0,
        { { QStringLiteral("position.x"), 200.0 }, { QStringLiteral("position.y"), 200.0 } });
    scene->slotEditSubSpacesVisible(false);
    QVERIFY(!scene->getSubSpaceVisible());
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    // Lies 7 right of and 7 above the subspace's position at (200, 200).
    click(QPointF(207, 193));
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Id>(), Id(0));
    QVERIFY(handles().empty());
    // The same press with the subspace shown must hit it. Otherwise the first half would also pass
    // for a point that misses the shape.
    scene->slotEditSubSpacesVisible(true);
    click(QPointF(207, 193));
    QCOMPARE(selections.count(), 2);
    QCOMPARE(selections.at(1).at(0).value<Id>(), lastId());
}

void TestScene::emptyCanvasClearsSelection()
{
    const Id root = ring(0, 50, 1);
    // Halfway between the centre and the rim of a disc with radius 50. Many tests select with this
    // point because it stays clear of the position handle at (0, 0).
    click(QPointF(0, 25));
    QVERIFY(positionHandle());
    QVERIFY(sheetTree().topLevelItemCount() > 0);
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(QPointF(300, 300));
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Id>(), Id(0));
    QVERIFY(handles().empty());
    QCOMPARE(sheetTree().topLevelItemCount(), 0);
    // Clearing the selection takes away the handles and the sheet's rows but leaves the item
    // itself.
    QVERIFY(graphicsOf(root));
}

void TestScene::pressFollowsChangesBehindTheScene_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<bool>("rootSelected");
    // A shift by 200 carries the point (0, 25) to (200, 25). The next row presses the place the
    // disc has left.
    QTest::newRow("moved") << QStringLiteral("move") << QPointF(200, 25) << true;
    QTest::newRow("moved, its old place") << QStringLiteral("move") << QPointF(0, 25) << false;
    QTest::newRow("hidden") << QStringLiteral("hide") << QPointF(0, 25) << false;
    QTest::newRow("deleted") << QStringLiteral("delete") << QPointF(0, 25) << false;
    QTest::newRow("covered by a new line") << QStringLiteral("cover") << QPointF(-10, 10) << false;
}

// Changes made straight on the items, with no event loop run since, as a test or a script
// would make them.
void TestScene::pressFollowsChangesBehindTheScene()
{
    QFETCH(QString, change);
    QFETCH(QPointF, press);
    QFETCH(bool, rootSelected);
    const Id root = ring(0, 50, 1);
    // Selecting and clearing once before the change lets the scene answer presses on the old
    // state. Anything it kept from them would then be out of date and show in the last click.
    click(QPointF(0, 25));
    click(QPointF(300, 300));
    QVERIFY(handles().empty());
    if (change == QLatin1String("move"))
        graphicsOf(root)->setPos(200, 0);
    if (change == QLatin1String("hide"))
        graphicsOf(root)->setVisible(false);
    if (change == QLatin1String("delete"))
        registry().deleteItem(root);
    if (change == QLatin1String("cover"))
        add(wz::edit::LineType, 0, crossingLine());
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(press);
    QCOMPARE(selections.count(), 1);
    const Id selected = selections.at(0).at(0).value<Id>();
    QCOMPARE(selected == root, rootSelected);
    // In the covered row the id is neither 0 nor the disc's, which leaves only the new line.
    QCOMPARE(selected != 0, rootSelected || change == QLatin1String("cover"));
}

void TestScene::onlyDeleteKeyDeletes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false;
    QTest::newRow("X") << int(Qt::Key_X) << false;
}

// The key goes to the viewport like the mouse events and so takes the way a user's key takes. A
// key that does not delete must also keep the selection, which the handles show.
void TestScene::onlyDeleteKeyDeletes()
{
    QFETCH(int, key);
    QFETCH(bool, deletes);
    const Id root = ring(0, 50, 1);
    click(QPointF(0, 25));
    QTest::keyClick(view->viewport(), Qt::Key(key));
    QCOMPARE(graphicsOf(root) == nullptr, deletes);
    QCOMPARE(scene->hasChanged(), deletes);
    QCOMPARE(handles().empty(), deletes);
}

void TestScene::dragIsOneStep()
{
    const Id root = ring(0, 50, 1);
    QGraphicsItem* disc = graphicsOf(root);
    click(QPointF(0, 25));
    // The click before has opened the handles, and the position handle sits at the disc's origin.
    // This press grabs it and starts the drag.
    press(QPointF(0, 0));
    // Item, handle and sheet have to agree after each move, not just at the end, although the
    // three moves together make one undo step.
    for (const QPointF& point : { QPointF(10, 0), QPointF(20, 5), QPointF(30, 10) }) {
        moveTo(point);
        QCOMPARE(disc->pos(), point);
        QCOMPARE(positionHandle()->pos(), point);
        QCOMPARE(shown(QStringLiteral("position.x")).toDouble(), point.x());
        QCOMPARE(shown(QStringLiteral("position.y")).toDouble(), point.y());
    }
    release(QPointF(30, 10));
    QCOMPARE(undoSteps(), 1);
    // undoSteps has undone the drag, so the disc is back at its start.
    QCOMPARE(disc->pos(), QPointF(0, 0));
}

// The press on a handle is judged as the view shows it.
void TestScene::dragThroughZoomedView()
{
    const Id root = ring(0, 50, 1);
    // Three pixels per unit from here on. The mouse helpers map through the view and need no
    // change: (1, 1) to (11, 1) is a move of 30 pixels.
    view->scale(3, 3);
    click(QPointF(0, 25));
    QCOMPARE(handledItem(), graphicsOf(root));
    press(QPointF(1, 1));
    moveTo(QPointF(11, 1));
    release(QPointF(11, 1));
    // The drag keeps the distance between the press and the handle's centre. Pressed at (1, 1) and
    // moved by 10, the disc goes to (10, 0) and does not jump to the mouse at (11, 1).
    QCOMPARE(graphicsOf(root)->pos(), QPointF(10, 0));
    QCOMPARE(undoSteps(), 1);
}

// A step is judged by where the drag ends, not by whether the item moved in between.
void TestScene::dragBackPushesNothing()
{
    const Id root = ring(0, 50, 1);
    click(QPointF(0, 25));
    press(QPointF(0, 0));
    moveTo(QPointF(20, 0));
    moveTo(QPointF(0, 0));
    release(QPointF(0, 0));
    QVERIFY(!scene->hasChanged());
    QCOMPARE(graphicsOf(root)->pos(), QPointF(0, 0));
}

void TestScene::deleteDuringDragGivesTwoSteps()
{
    const Id root = ring(0, 50, 1);
    click(QPointF(0, 25));
    press(QPointF(0, 0));
    moveTo(QPointF(30, 10));
    // The button is still down here. The move so far has to be closed as a step of its own before
    // the delete, or one undo would take back both.
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    QVERIFY(!graphicsOf(root));
    QVERIFY(handles().empty());
    // The rest of the gesture arrives after its item and handles are gone. It must neither touch
    // them nor add a third step, which the two undos below confirm.
    moveTo(QPointF(40, 10));
    release(QPointF(40, 10));
    scene->slotUndo();
    // The first undo brings the disc back where the drag had left it, the second returns it to its
    // start.
    QCOMPARE(graphicsOf(root)->pos(), QPointF(30, 10));
    scene->slotUndo();
    QCOMPARE(graphicsOf(root)->pos(), QPointF(0, 0));
    QVERIFY(!scene->hasChanged());
}

void TestScene::grayHandlePressOpensNothing()
{
    const Id root = ring(0, 50, 1);
    const Id nested = ring(root, 30, 1);
    // Leaves one known undo step. If the drag on the gray handle opened a step as well, the undo
    // below would take that back and the line would still be there.
    scene->itemAddLine(QPointF(200, 200), nullptr);
    const Id line = lastId();
    click(onRing(nested));
    Handler* gray = positionHandle();
    QCOMPARE(static_cast<QGraphicsItem*>(gray->getHandledItem()), graphicsOf(nested));
    // The position of a nested slice follows from its parent, so its handle is shown but cannot be
    // moved.
    QVERIFY(!(gray->flags() & QGraphicsItem::ItemIsMovable));
    const QPointF handleAt = gray->scenePos();
    press(handleAt);
    moveTo(handleAt + QPointF(10, 10));
    release(handleAt + QPointF(10, 10));
    // Compares pointers: the press must not even replace the handle by a new one for the same
    // item.
    QCOMPARE(positionHandle(), gray);
    scene->slotUndo();
    QVERIFY(!graphicsOf(line));
    QVERIFY(graphicsOf(nested));
    QVERIFY(!scene->hasChanged());
}

void TestScene::undoReplacesHandles()
{
    const Id root = ring(0, 50, 1);
    click(QPointF(0, 25));
    press(QPointF(0, 0));
    moveTo(QPointF(30, 10));
    release(QPointF(30, 10));
    scene->slotUndo();
    QCOMPARE(graphicsOf(root)->pos(), QPointF(0, 0));
    // Looked up again after the undo, as a handle pointer from before it may no longer be valid.
    QCOMPARE(positionHandle()->pos(), QPointF(0, 0));
}

// Ten items in all. The doomed ring takes six descendants with it, among them a text below a line,
// so the delete and its undo must work through several levels and types. The root, the other ring
// and the bracket on that ring remain.
void TestScene::deleteSubtreeAndUndo()
{
    const Id root = ring(0, 50, 1);
    const Id doomed = ring(root, 30, 2);
    const Id other = ring(root, 30, 3);
    ring(doomed, 20, 1);
    ring(doomed, 20, 4);
    add(wz::edit::ArcTextType, doomed, { { QStringLiteral("text"), QStringLiteral("on it") } });
    add(wz::edit::ArcBracketType, doomed);
    const Id line = add(wz::edit::LineType, doomed);
    add(wz::edit::RectTextType, line);
    add(wz::edit::ArcBracketType, other);
    const auto before = records();
    QVERIFY(scene->selectItem(graphicsOf(doomed)));
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    QCOMPARE(records().size(), std::size_t(3));
    QVERIFY(graphicsOf(other));
    scene->slotUndo();
    QVERIFY(!scene->hasChanged());
    // Ids, parents and values must all return exactly, since later undo steps and parent links
    // refer to items by id.
    QCOMPARE(records(), before);
}

void TestScene::handleSetsNeverOutliveTheirItems_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("undo of the import") << QStringLiteral("undo");
    QTest::newRow("deleting the parent") << QStringLiteral("delete");
    QTest::newRow("closing the chart") << QStringLiteral("reset");
}

// The child's handles hang below its parent, which it leaves first when the import is undone.
void TestScene::handleSetsNeverOutliveTheirItems()
{
    QFETCH(QString, end);
    // The ids 7 and 9 differ from those the import gives. The registry is empty, so the items
    // become 1 and 2, and the parent link has to be translated along with them.
    const QJsonArray data {
        record(7, 0, wz::edit::PieChartTextType,
            { { QStringLiteral("radius"), 50.0 }, { QStringLiteral("count"), 1 } }),
        record(9, 7, wz::edit::PieChartTextType,
            { { QStringLiteral("radius"), 30.0 }, { QStringLiteral("count"), 1 } })
    };
    JsonDataFile::save(infoOf(path(QStringLiteral("tree.pie"))), data);
    scene->importFromFile(infoOf(path(QStringLiteral("tree.pie"))));
    const Id parent = 1;
    const Id child = 2;
    click(onRing(child));
    QCOMPARE(handledItem(), graphicsOf(child));
    // Makes sure of the case under test: the handles belong to the child but are children of the
    // parent's graphics item, so deleting either one affects them.
    QCOMPARE(positionHandle()->parentItem(), graphicsOf(parent));
    if (end == QLatin1String("undo")) {
        scene->slotUndo();
    } else if (end == QLatin1String("delete")) {
        // deleteItem opens no change of its own here, so the caller brackets it, as the Delete key
        // would otherwise do through the scene.
        scene->getUndoManager().changeBegin();
        scene->deleteItem(graphicsOf(parent));
        scene->getUndoManager().changeEnd();
    } else {
        scene->reset();
    }
    // Handles are scene items too, so an empty list shows that none was left behind.
    QVERIFY(scene->items().isEmpty());
    // Runs the scene's update once more with everything gone, where a handle set kept by mistake
    // would still point to a deleted item.
    scene->slotUpdate();
    QVERIFY(records().empty());
}

void TestScene::newSubSpacesTakeVisibility_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("open") << QStringLiteral("open");
    QTest::newRow("import") << QStringLiteral("import");
    QTest::newRow("undo of a delete") << QStringLiteral("undo");
}

void TestScene::newSubSpacesTakeVisibility()
{
    QFETCH(QString, how);
    const QJsonObject at { { QStringLiteral("position.x"), 200.0 },
        { QStringLiteral("position.y"), 200.0 } };
    const JsonDataFile::Info info = infoOf(path(QStringLiteral("subspace.pie")));
    JsonDataFile::save(info, { record(1, 0, wz::edit::SubSpaceType, at) });
    // Here the subspace is loaded while visible and hidden afterwards. The undo creates it anew,
    // and the new item must take the scene's present setting. The other rows hide first and then
    // read the file.
    if (how == QLatin1String("undo")) {
        scene->loadFromFile(info);
        scene->slotEditSubSpacesVisible(false);
        scene->getUndoManager().changeBegin();
        scene->deleteItem(graphicsOf(1));
        scene->getUndoManager().changeEnd();
        scene->slotUndo();
    } else {
        scene->slotEditSubSpacesVisible(false);
        if (how == QLatin1String("open"))
            scene->loadFromFile(info);
        else
            scene->importFromFile(info);
    }
    const auto subSpaces = wz::dynamicListCast<wz::graphics::SubSpaceItem>(scene->items());
    QCOMPARE(subSpaces.size(), std::size_t(1));
    QVERIFY(!subSpaces.front()->getSubSpaceVisible());
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    click(QPointF(207, 193));
    QVERIFY(handles().empty());
    // The number of signals is left open, as only their content matters: none may name an item.
    for (const QList<QVariant>& selection : selections)
        QCOMPARE(selection.at(0).value<Id>(), Id(0));
}

void TestScene::undoOfReparentKeepsValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("values");
    const QVariantMap placed { { QStringLiteral("rotation"), 25.0 },
        { QStringLiteral("position.x"), 120.0 }, { QStringLiteral("position.y"), -80.0 } };
    QVariantMap bracket = placed;
    bracket.insert(QStringLiteral("angle"), 60.0);
    QVariantMap slice = placed;
    slice.insert({ { QStringLiteral("radius"), 20.0 }, { QStringLiteral("count"), 2 } });
    QTest::newRow("arc bracket") << int(wz::edit::ArcBracketType) << bracket;
    QTest::newRow("slice") << int(wz::edit::PieChartTextType) << slice;
}

// On the slice the item offers neither its angles nor its position; back at the top level
// it takes them again.
void TestScene::undoOfReparentKeepsValues()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, values);
    const Id slice = ring(0, 50, 1);
    const Id moved = add(type, 0, values);
    const QByteArray before = records().at(moved);
    wz::edit::UndoManager& undo = scene->getUndoManager();
    undo.changeBegin();
    const auto item = registry().getItem(moved);
    undo.changeItem(*item);
    item->setParent(registry().getItem(slice).get());
    undo.changeEnd();
    QCOMPARE(registry().getItem(moved)->getParentId(), slice);
    scene->slotUndo();
    QCOMPARE(records().at(moved), before);
}

void TestScene::undoOfDeleteKeepsStacking_data()
{
    QTest::addColumn<bool>("onSlice");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("values");
    QTest::newRow("top-level pair")
        << false << int(wz::edit::RectTextType)
        << QVariantMap { { QStringLiteral("text"), QStringLiteral("WWWW") },
               { QStringLiteral("position.x"), 100.0 }, { QStringLiteral("position.y"), 100.0 } };
    QTest::newRow("siblings under a slice")
        << true << int(wz::edit::ArcTextType)
        << QVariantMap { { QStringLiteral("text"), QStringLiteral("WWWW") },
               { QStringLiteral("radius"), 10.0 } };
}

// Two overlapping texts: the lower one, deleted and brought back, lies below the other again.
void TestScene::undoOfDeleteKeepsStacking()
{
    QFETCH(bool, onSlice);
    QFETCH(int, type);
    QFETCH(QVariantMap, values);
    const Id parent = onSlice ? ring(0, 50, 1) : 0;
    const Id lower = add(type, parent, values);
    const Id upper = add(type, parent, values);
    QVERIFY(
        graphicsOf(lower)->sceneBoundingRect().intersects(graphicsOf(upper)->sceneBoundingRect()));
    const QString before = path(QStringLiteral("before.pie"));
    const QString after = path(QStringLiteral("after.pie"));
    scene->saveToFile(infoOf(before));
    QVERIFY(scene->selectItem(graphicsOf(lower)));
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    QVERIFY(!graphicsOf(lower));
    scene->slotUndo();
    scene->saveToFile(infoOf(after));
    QCOMPARE(wz::test::readFile(after), wz::test::readFile(before));
}

void TestScene::itemAdd_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("onSlice");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("values");
    // The point at which itemAdd calls the operation. It is expected as the position only on empty
    // canvas, so the rows on a slice leave it out.
    const QVariantMap at { { QStringLiteral("position.x"), 150.0 },
        { QStringLiteral("position.y"), -120.0 } };
    const auto with = [&at](QVariantMap values, bool placed) {
        if (placed)
            values.insert(at);
        return values;
    };
    for (const bool onSlice : { false, true }) {
        const char* where = onSlice ? "on a slice" : "on empty canvas";
        // No slice exists while the rows are built, so they carry a marker that itemAdd replaces
        // by the default text of the real slice.
        const QString text = onSlice ? sliceText : QStringLiteral("new text");
        // On a slice the bracket's angle follows the slice's; see bracketOnSliceSpansIt.
        QVariantMap bracket { { QStringLiteral("radius"), 100.0 },
            { QStringLiteral("tip-length"), 10 } };
        if (!onSlice)
            bracket.insert(QStringLiteral("angle"), 45.0);
        QTest::addRow("arc bracket %s", where)
            << QStringLiteral("arc bracket") << onSlice << int(wz::edit::ArcBracketType)
            << with(bracket, !onSlice);
        QTest::addRow("arc text %s", where)
            << QStringLiteral("arc text") << onSlice << int(wz::edit::ArcTextType)
            << with({ { QStringLiteral("radius"), 100.0 }, { QStringLiteral("text"), text } },
                   !onSlice);
        QTest::addRow("rect text %s", where)
            << QStringLiteral("rect text") << onSlice << int(wz::edit::RectTextType)
            << with({ { QStringLiteral("text"), text } }, !onSlice);
        QTest::addRow("line %s", where)
            << QStringLiteral("line") << onSlice << int(wz::edit::LineType)
            << with({ { QStringLiteral("end.x"), 40.0 }, { QStringLiteral("end.y"), -20.0 } },
                   !onSlice);
        QTest::addRow("subspace %s", where)
            << QStringLiteral("subspace") << onSlice << int(wz::edit::SubSpaceType)
            << with({ { QStringLiteral("rotation"), 0.0 } }, !onSlice);
    }
}

// The two rings take the first ids and are not recorded for undo, so whatever the operation does
// can be told apart from them.
void TestScene::itemAdd()
{
    QFETCH(QString, operation);
    QFETCH(bool, onSlice);
    QFETCH(int, type);
    QFETCH(QVariantMap, values);
    const Id root = ring(0, 50, 1);
    const Id slice = ring(root, 30, 1);
    QGraphicsItem* clicked = onSlice ? graphicsOf(slice) : nullptr;
    QSignalSpy changes(scene.get(), &Scene::signalSceneChanged);
    QSignalSpy created(scene.get(), &Scene::signalItemCreated);
    QSignalSpy selections(scene.get(), &Scene::signalItemSelected);
    (scene.get()->*addOperations().at(operation))(QPointF(150, -120), clicked);
    const Id added = lastId();
    // The next free id and also the highest: exactly one item was made. A second one would raise
    // lastId().
    QCOMPARE(added, slice + 1);
    const auto item = registry().getItem(added);
    QCOMPARE(item->getType(), type);
    QCOMPARE(item->getParentId(), onSlice ? slice : Id(0));
    for (auto value = values.begin(); value != values.end(); ++value) {
        // Values are compared as text, so a double of 100.0 matches whatever number type the
        // property returns, as both read "100".
        const QString expected = value.value().toString() == sliceText
            ? dynamic_cast<wz::graphics::BaseItem*>(graphicsOf(slice))->getDefaultText()
            : value.value().toString();
        QCOMPARE(item->getPropertyValue(value.key()).toString(), expected);
    }
    QVERIFY(changes.count() >= 1);
    // Adding reports a changed scene but neither a created nor a selected item, so a listener to
    // those signals hears nothing.
    QCOMPARE(created.count(), 0);
    QCOMPARE(selections.count(), 0);
    QCOMPARE(undoSteps(), 1);
    QVERIFY(!graphicsOf(added));
}

// Its angle starts at 0 and follows the slice's from there.
void TestScene::bracketOnSliceSpansIt()
{
    const Id root = ring(0, 50, 1);
    const Id slice = ring(root, 30, 1);
    // A sibling on the same ring leaves the slice less than the full circle. At 360 degrees the
    // comparison below would say little about following the slice.
    ring(root, 30, 2);
    scene->itemAddArcBracket(QPointF(150, -120), graphicsOf(slice));
    const auto* sliceAngle = dynamic_cast<wz::graphics::AngularItem*>(graphicsOf(slice));
    const auto* bracketAngle = dynamic_cast<wz::graphics::AngularItem*>(graphicsOf(lastId()));
    QVERIFY(sliceAngle->getAngle() < 360);
    QCOMPARE(bracketAngle->getAngle(), sliceAngle->getAngle());
}

void TestScene::elbowText_data()
{
    QTest::addColumn<bool>("onSlice");
    QTest::newRow("on empty canvas") << false;
    QTest::newRow("on a slice") << true;
}

// Expects a chain of three items with consecutive ids: a line, a second line on it and the text on
// that. With the disc as 1 and the slice as 2 they are 3, 4 and 5.
void TestScene::elbowText()
{
    QFETCH(bool, onSlice);
    const Id root = ring(0, 50, 1);
    const Id slice = ring(root, 30, 1);
    scene->itemAddElbowText(QPointF(150, -120), onSlice ? graphicsOf(slice) : nullptr);
    const auto first = registry().getItem(slice + 1);
    const auto second = registry().getItem(slice + 2);
    const auto text = registry().getItem(slice + 3);
    QCOMPARE(first->getType(), int(wz::edit::LineType));
    QCOMPARE(first->getParentId(), onSlice ? slice : Id(0));
    QCOMPARE(second->getParentId(), first->getId());
    QCOMPARE(text->getType(), int(wz::edit::RectTextType));
    QCOMPARE(text->getParentId(), second->getId());
    const QString expected = onSlice
        ? dynamic_cast<wz::graphics::BaseItem*>(graphicsOf(slice))->getDefaultText()
        : QStringLiteral("new text");
    QCOMPARE(text->getPropertyValue(QStringLiteral("text")).toString(), expected);
    // On a slice the position is not taken from the clicked point, so it is checked on empty
    // canvas only.
    if (!onSlice)
        QCOMPARE(graphicsOf(first->getId())->pos(), QPointF(150, -120));
    QCOMPARE(undoSteps(), 1);
    // One undo removes the whole chain and leaves just the two rings.
    QCOMPARE(records().size(), std::size_t(2));
}

// The first subspace is hidden when the second is added. Adding switches visibility on for the
// whole scene, so the older one must show again as well.
void TestScene::addingSubSpaceShowsAll()
{
    scene->itemAddSubSpace(QPointF(-100, 0), nullptr);
    scene->slotEditSubSpacesVisible(false);
    scene->itemAddSubSpace(QPointF(100, 0), nullptr);
    QVERIFY(scene->getSubSpaceVisible());
    const auto subSpaces = wz::dynamicListCast<wz::graphics::SubSpaceItem>(scene->items());
    QCOMPARE(subSpaces.size(), std::size_t(2));
    for (const auto* subSpace : subSpaces)
        QVERIFY(subSpace->getSubSpaceVisible());
}

void TestScene::unknownTypeAddsNothing_data()
{
    QTest::addColumn<QString>("operation");
    for (const auto& operation : addOperations())
        QTest::newRow(qPrintable(operation.first)) << operation.first;
}

void TestScene::unknownTypeAddsNothing()
{
    QFETCH(QString, operation);
    // Uses the plain manager where the other tests have the EditorRegistry, so the operations ask
    // for types it cannot create. They must then end without an item, an undo step or a signal.
    Scene bare(new wz::edit::GraphicsItemManager);
    QSignalSpy changes(&bare, &Scene::signalSceneChanged);
    (bare.*addOperations().at(operation))(QPointF(10, 10), nullptr);
    QVERIFY(bare.items().isEmpty());
    QVERIFY(!bare.hasChanged());
    QCOMPARE(changes.count(), 0);
}

void TestScene::importTwiceUndoOnce()
{
    const Id root = ring(0, 50, 1);
    add(wz::edit::ArcTextType, ring(root, 30, 1));
    const JsonDataFile::Info info = infoOf(path(QStringLiteral("chart.pie")));
    scene->saveToFile(info);
    // Empties the scene, so the three records counted below can only come from the file.
    scene->reset();
    scene->importFromFile(info);
    const auto first = records();
    QCOMPARE(first.size(), std::size_t(3));
    // The same file again must get fresh ids. If it reused those of the first import, the count
    // would stay at 3 and not reach 6.
    scene->importFromFile(info);
    QCOMPARE(records().size(), std::size_t(6));
    scene->slotUndo();
    QCOMPARE(records(), first);
    // The undo took back the second import alone, so the step of the first is still there.
    QVERIFY(scene->hasChanged());
}

void TestScene::importUndoneWhateverTheOrder_data()
{
    QTest::addColumn<QJsonArray>("data");
    const QJsonObject slice { { QStringLiteral("radius"), 20.0 }, { QStringLiteral("count"), 1 } };
    const QJsonObject text { { QStringLiteral("text"), QStringLiteral("on it") } };
    const QJsonObject root = record(1, 0, wz::edit::PieChartTextType, slice);
    const QJsonObject middle = record(2, 1, wz::edit::PieChartTextType, slice);
    const QJsonObject leaf = record(3, 2, wz::edit::PieChartTextType, slice);
    const QJsonObject label = record(4, 2, wz::edit::ArcTextType, text);
    QTest::newRow("parents first") << QJsonArray { root, middle, leaf, label };
    QTest::newRow("children first") << QJsonArray { label, leaf, middle, root };
    QTest::newRow("middle first") << QJsonArray { middle, root, label, leaf };
}

// One undo removes exactly the imported tree and leaves the chart it joined as it was.
void TestScene::importUndoneWhateverTheOrder()
{
    QFETCH(QJsonArray, data);
    const Id root = ring(0, 50, 1);
    add(wz::edit::ArcTextType, ring(root, 30, 1));
    const auto before = records();
    const JsonDataFile::Info info = infoOf(path(QStringLiteral("tree.pie")));
    JsonDataFile::save(info, data);
    scene->importFromFile(info);
    QCOMPARE(records().size(), before.size() + std::size_t(data.size()));
    scene->slotUndo();
    QVERIFY(!scene->hasChanged());
    QCOMPARE(records(), before);
    QCOMPARE(scene->items().size(), int(before.size()));
}

void TestScene::failedReadChangesNothing()
{
    ring(0, 50, 1);
    const auto before = records();
    const QString other = path(QStringLiteral("other.pie"));
    // A well-formed file with a foreign descriptor and no items: it opens and parses, so only the
    // descriptor check can reject it.
    JsonDataFile::save(JsonDataFile::Info(other, QStringLiteral("something else"), 1), {});
    QVERIFY_EXCEPTION_THROWN(
        scene->importFromFile(infoOf(other)), JsonDataFile::WrongDescriptorException);
    // Loading replaces the chart, so the file must be read successfully before the old items go.
    // The comparison below would find an emptied scene.
    QVERIFY_EXCEPTION_THROWN(scene->loadFromFile(infoOf(path(QStringLiteral("missing.pie")))),
        JsonDataFile::FileOpenException);
    QCOMPARE(records(), before);
    QVERIFY(!scene->hasChanged());
}

void TestScene::fitEmptyScene()
{
    scene->slotFitCanvas();
    // A margin of 11 on each side of an empty rect at the origin. exportSize relies on the same
    // margin.
    QCOMPARE(scene->sceneRect(), QRectF(-11, -11, 22, 22));
}

// Without an index the toolkit's items() comes unsorted; a save relies on this order.
void TestScene::itemsTopMostFirst()
{
    const Id root = ring(0, 50, 1);
    const Id lower = add(wz::edit::LineType, 0, crossingLine());
    const Id upper = add(wz::edit::LineType, 0, crossingLine());
    const Id child = ring(root, 30, 1);
    // Created last but expected last in the list, so the order cannot simply follow the age of the
    // items: a hidden one comes after those that are shown.
    const Id hidden = add(wz::edit::RectTextType);
    graphicsOf(hidden)->setVisible(false);
    std::vector<QGraphicsItem*> expected;
    // Of the two equal lines the later comes first, and the root comes before its child.
    for (const Id id : { upper, lower, root, child, hidden })
        expected.push_back(graphicsOf(id));
    const QList<QGraphicsItem*> sorted = scene->itemsTopMostFirst();
    QCOMPARE(std::vector<QGraphicsItem*>(sorted.begin(), sorted.end()), expected);
}

void TestScene::exportSize_data()
{
    QTest::addColumn<bool>("svg");
    QTest::newRow("png") << false;
    QTest::newRow("svg") << true;
}

// A rect of 277.6 by 76.9 with its pen fits into 300.6 by 99.9.
void TestScene::exportSize()
{
    QFETCH(bool, svg);
    scene->addItem(new QGraphicsRectItem(0, 0, 277.6, 76.9));
    const QString file = path(svg ? QStringLiteral("out.svg") : QStringLiteral("out.png"));
    QVERIFY(svg ? scene->saveToSvg(file) : scene->saveToPng(file));
    // The default pen is 1 wide and adds half a unit on each side, and the margin adds 22: 277.6 +
    // 1 + 22 = 300.6 and 76.9 + 1 + 22 = 99.9.
    QCOMPARE(scene->sceneRect().size(), QSizeF(300.6, 99.9));
    const QImage picture = pictureOf(file, svg);
    // The fractions are cut off, not rounded, which would give 301 by 100.
    QCOMPARE(picture.size(), QSize(300, 99));
    // White and opaque in PNG, nothing at all in SVG.
    QCOMPARE(picture.pixel(2, 2), svg ? qRgba(0, 0, 0, 0) : qRgba(255, 255, 255, 255));
}

void TestScene::exportHasNoHandles_data()
{
    exportSize_data();
}

void TestScene::exportHasNoHandles()
{
    QFETCH(bool, svg);
    const Id root = ring(0, 50, 1);
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    // The reference picture has to be made before the click, while there are no handles to leave
    // out.
    QVERIFY(svg ? scene->saveToSvg(path(QStringLiteral("plain") + suffix))
                : scene->saveToPng(path(QStringLiteral("plain") + suffix)));
    click(QPointF(0, 25));
    // With no handles on show the comparison of the two pictures would prove nothing.
    QVERIFY(handles().size() > 1);
    const std::size_t shownHandles = handles().size();
    QVERIFY(svg ? scene->saveToSvg(path(QStringLiteral("selected") + suffix))
                : scene->saveToPng(path(QStringLiteral("selected") + suffix)));
    QCOMPARE(pictureOf(path(QStringLiteral("selected") + suffix), svg),
        pictureOf(path(QStringLiteral("plain") + suffix), svg));
    // The export may hide the handles only for its own duration: the same number and the same
    // selected item must be there afterwards.
    QCOMPARE(handles().size(), shownHandles);
    QCOMPARE(handledItem(), graphicsOf(root));
}

void TestScene::failedExportKeepsOldFile_data()
{
    QTest::addColumn<bool>("svg");
    QTest::addColumn<QString>("cause");
    QTest::newRow("png wider than the painter draws") << false << QStringLiteral("wide");
    QTest::newRow("png taller than the painter draws") << false << QStringLiteral("tall");
    QTest::newRow("png on a full disk") << false << QStringLiteral("full");
    QTest::newRow("svg on a full disk") << true << QStringLiteral("full");
    QTest::newRow("png over a folder") << false << QStringLiteral("folder");
    QTest::newRow("svg below a file") << true << QStringLiteral("below file");
}

void TestScene::failedExportKeepsOldFile()
{
    QFETCH(bool, svg);
    QFETCH(QString, cause);
    ring(0, 50, 1);
    QString target = path(QStringLiteral("old.image"));
    // Far larger than what the limited export may write, so a target that was truncated or partly
    // overwritten would differ from it.
    const QByteArray old(4096, 'x');
    wz::test::writeFile(target, old);
    // With its pen and the margin on both sides the picture gets wider than 32767, the largest
    // coordinate Qt's raster painter handles: 32760 + 1 + 22 is already 32783. The tall case does
    // the same for the height.
    if (cause == QLatin1String("wide"))
        scene->addItem(new QGraphicsRectItem(0, 0, 32760, 10));
    if (cause == QLatin1String("tall"))
        scene->addItem(new QGraphicsRectItem(0, 0, 10, 32760));
    // The target is now an existing folder, which no file can replace. The old image stays beside
    // it as the file to be kept.
    if (cause == QLatin1String("folder")) {
        target = path(QStringLiteral("folder"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    }
    // A file stands where the path needs a folder, so the target cannot even be created.
    if (cause == QLatin1String("below file"))
        target = path(QStringLiteral("old.image/new.svg"));
    // Starts as true so that the check below can pass only through the result of the export.
    bool written = true;
    {
        // The limit exists only inside this block. It has to be gone before the checks, since the
        // test's own output could run into it too.
        std::unique_ptr<wz::test::FileSizeLimit> limit;
        if (cause == QLatin1String("full"))
            limit = std::make_unique<wz::test::FileSizeLimit>(64);
        written = svg ? scene->saveToSvg(target) : scene->saveToPng(target);
    }
    QVERIFY(!written);
    QCOMPARE(wz::test::readFile(path(QStringLiteral("old.image"))), old);
    // Just the old image may be left: a second file would be a temporary one the failed export did
    // not remove. The filter skips folders, so the folder row also counts 1.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 1);
    if (cause == QLatin1String("folder"))
        QVERIFY(QFileInfo(target).isDir());
}

void TestScene::vastCanvasWritesNothing_data()
{
    QTest::addColumn<bool>("svg");
    QTest::addColumn<QPointF>("apart");
    const QPointF beyondInt(1.2e9, 0);
    QTest::newRow("svg wider than int") << true << beyondInt;
    QTest::newRow("png wider than int") << false << beyondInt;
    QTest::newRow("png of more pixels than its limit") << false << QPointF(15000, 15000);
}

// Refused before any image is made: the process never holds the gigabytes it would take.
void TestScene::vastCanvasWritesNothing()
{
    QFETCH(bool, svg);
    QFETCH(QPointF, apart);
    scene->loadFromFile(textsApart(path(QStringLiteral("apart.pie")), apart.x(), apart.y()));
    const QString target = path(svg ? QStringLiteral("vast.svg") : QStringLiteral("vast.png"));
    const double peakBefore = peakMiB();
    QVERIFY(!(svg ? scene->saveToSvg(target) : scene->saveToPng(target)));
    QVERIFY(peakMiB() - peakBefore < 512);
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList { "apart.pie" });
    QCOMPARE(scene->items().size(), 2);
    QVERIFY(!scene->hasChanged());
}

// Neither the PNG's side nor its pixel count limits an SVG.
void TestScene::svgOutgrowsPngLimits()
{
    scene->loadFromFile(textsApart(path(QStringLiteral("apart.pie")), 20000, 15000));
    const QString target = path(QStringLiteral("wide.svg"));
    QVERIFY(scene->saveToSvg(target));
    const QSize size = QSvgRenderer(target).viewBox().size();
    QCOMPARE(QSizeF(size), scene->exportSize());
    QVERIFY(size.width() > Scene::largestPngSide);
    QVERIFY(qint64(size.width()) * size.height() > Scene::mostPngPixels);
}

WZ_TEST_MAIN(TestScene)
#include "tst_Scene.moc"
