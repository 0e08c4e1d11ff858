/*
 * Runs the item registry through creating, deleting, saving and loading pie slices in a real
 * scene. Before a test, init builds a scene around a new registry; after it, cleanup checks the
 * registry's invariants and drops the scene. The tests create slices by id, link them with attach
 * and look them up as property items or as graphics items. Saved records are compared as short
 * strings, where parent 0 stands for none.
 */
#include "editor/GraphicsItemManager.h"

#include "editor/Handler.h"
#include "editor/Scene.h"
#include "graphics/PieChartTextItem.h"
#include "tests/editor/SliceKind.h"
#include "tests/support/WidgetTestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <set>

using wz::edit::GraphicsItemManager;
using wz::edit::PropertyItem;
using wz::graphics::PieChartTextItem;

namespace {

// A handle set that only names its slice.
class SliceHandler : public wz::edit::Handler {
public:
    explicit SliceHandler(PieChartTextItem* slice)
        : Handler(Qt::yellow)
        , slice_(slice)
    {
    }

    wz::graphics::BaseItem* getHandledItem() override { return slice_; }
    // Left empty, as the tests look at where the handle is listed and not at how it is placed.
    void updateHandler() override { }

private:
    PieChartTextItem* slice_;
};

using Slice = wz::test::SliceKind<SliceHandler>;

class Registry : public GraphicsItemManager {
public:
    // Slices are the one registered kind, so other type numbers, such as 0 or 9, make createItem
    // return null.
    Registry() { registerType<Slice>(); }
};

constexpr int sliceType = Slice::TypeId;

} // namespace

class TestGraphicsItemManager : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void idsFromOne();
    void unknownTypeMakesNothing();
    void recreatedUnderFreedId();
    void createUnderMappedIdRefused();
    void toJsonListsEachItemOnce();
    void deleteParentWithChildren();
    void loadKeepsTree();
    void loadRefusesLoop();

private:
    // The cast holds because init gives the scene a Registry as its manager.
    Registry& registry() { return static_cast<Registry&>(scene_->getManager()); }
    PropertyItem::Id create() { return registry().createItem(sliceType)->getId(); }
    void attach(PropertyItem::Id child, PropertyItem::Id parent)
    {
        registry().getItem(child)->setParent(registry().getItem(parent).get());
    }
    // Parent ids of the records in order, as "id:parent".
    static QString tree(const QJsonArray& records);

    std::unique_ptr<wz::edit::Scene> scene_;
};

void TestGraphicsItemManager::init()
{
    scene_ = std::make_unique<wz::edit::Scene>(new Registry());
}

void TestGraphicsItemManager::cleanup()
{
    QVERIFY(registry().checkInvariants());
    scene_.reset();
}

QString TestGraphicsItemManager::tree(const QJsonArray& records)
{
    // The set sorts the strings as text, so the result does not depend on the order of the
    // records; with ids of one digit that is also the order of the ids.
    std::set<QString> parts;
    for (const QJsonValue& record : records) {
        parts.insert(QStringLiteral("%1:%2")
                         .arg(record[QLatin1String("id")].toInt())
                         .arg(record[QLatin1String("parent-id")].toInt()));
    }
    QStringList list(parts.begin(), parts.end());
    return list.join(QLatin1Char(' '));
}

void TestGraphicsItemManager::idsFromOne()
{
    QCOMPARE(create(), PropertyItem::Id(1));
    QCOMPARE(create(), PropertyItem::Id(2));
    QVERIFY(registry().checkInvariants());
    // reset empties the scene and starts the numbering again, so the next slice gets 1 and not 3.
    scene_->reset();
    QVERIFY(scene_->items().isEmpty());
    QVERIFY(!registry().getGraphicsItem(1));
    QCOMPARE(create(), PropertyItem::Id(1));
}

void TestGraphicsItemManager::unknownTypeMakesNothing()
{
    for (int type : { 0, 3, 4, 9 })
        QVERIFY(!registry().createItem(type));
    QVERIFY(scene_->items().isEmpty());
    QCOMPARE(create(), PropertyItem::Id(1));
}

// As when undo re-creates a deleted item: a later fresh id lies above every one in use.
void TestGraphicsItemManager::recreatedUnderFreedId()
{
    for (int i = 0; i < 3; ++i)
        create();
    // Ids 2 and 3 stay in use, so after 1 is made again the next fresh id is 4: three slices less
    // one, plus two, leaves four in the scene.
    registry().deleteItem(1);
    QVERIFY(registry().checkInvariants());
    QVERIFY(!registry().getItem(1));
    QCOMPARE(registry().createItem(1, sliceType)->getId(), PropertyItem::Id(1));
    QVERIFY(registry().checkInvariants());
    QCOMPARE(create(), PropertyItem::Id(4));
    QCOMPARE(scene_->items().size(), 4);
}

void TestGraphicsItemManager::createUnderMappedIdRefused()
{
    create();
    // Kept to show that the refused call leaves the old slice in place under id 1.
    QGraphicsItem* before = registry().getGraphicsItem(1);
    QVERIFY(!registry().createItem(1, sliceType));
    QCOMPARE(registry().getGraphicsItem(1), before);
    QCOMPARE(scene_->items().size(), 1);
    QVERIFY(registry().checkInvariants());
}

void TestGraphicsItemManager::toJsonListsEachItemOnce()
{
    for (int i = 0; i < 3; ++i)
        create();
    attach(2, 1);
    wz::edit::Handler* handler = registry().getItemHandler(registry().getGraphicsItem(2));
    QVERIFY(handler);
    // The handle is now a fourth item in the scene, yet the records name the three slices alone.
    scene_->addItem(handler);
    scene_->getHandlers().append(handler);
    QCOMPARE(tree(registry().toJson()), QStringLiteral("1:0 2:1 3:0"));
}

// The children's ids and handles go first, so nothing names a deleted item.
void TestGraphicsItemManager::deleteParentWithChildren()
{
    for (int i = 0; i < 4; ++i)
        create();
    attach(2, 1);
    attach(3, 2);
    // The handle sits on slice 3, a grandchild of 1, so the deletion has to reach down two levels.
    wz::edit::Handler* handler = registry().getItemHandler(registry().getGraphicsItem(3));
    scene_->addItem(handler);
    scene_->getHandlers().append(handler);
    registry().deleteItem(1);
    QVERIFY(registry().checkInvariants());
    QVERIFY(scene_->getHandlers().empty());
    for (PropertyItem::Id id : { 1, 2, 3 })
        QVERIFY(!registry().getGraphicsItem(id));
    QCOMPARE(tree(registry().toJson()), QStringLiteral("4:0"));
    QCOMPARE(scene_->items().size(), 1);
}

void TestGraphicsItemManager::loadKeepsTree()
{
    for (int i = 0; i < 4; ++i)
        create();
    // Slice 1 is the root with 2 and 4 below it, and 3 lies below 2.
    attach(2, 1);
    attach(3, 2);
    attach(4, 1);
    const QJsonArray saved = registry().toJson();
    scene_->reset();
    registry().fromJson(saved);
    QVERIFY(registry().checkInvariants());
    const QJsonArray loaded = registry().toJson();
    QCOMPARE(loaded.size(), 4);
    for (const QJsonValue& record : loaded) {
        const auto item
            = registry().getItem(PropertyItem::Id(record[QLatin1String("id")].toDouble()));
        // The stored parent id must agree with the graphics tree; for the root, getId is asked
        // about a null parent and must give the same id as getParentId.
        QCOMPARE(item->getParentId(),
            registry().getId(registry().getGraphicsItem(item->getId())->parentItem()));
    }
    // One root, as saved, whatever the new ids.
    int topLevel = 0;
    for (const QJsonValue& record : loaded)
        topLevel += record[QLatin1String("parent-id")].toInt() == 0;
    QCOMPARE(topLevel, 1);
}

void TestGraphicsItemManager::loadRefusesLoop()
{
    const QJsonArray records = QJsonDocument::fromJson(R"([
        {"id": 1, "parent-id": 2, "type": 2}, {"id": 2, "parent-id": 1, "type": 2},
        {"id": 3, "parent-id": 3, "type": 2}, {"id": 4, "parent-id": 9, "type": 5}])")
                                   .array();
    // Slices 1 and 2 name each other and 3 names itself. Loading keeps 1 below 2 but drops the
    // link back from 2, and drops the link of 3, so both end with parent 0. Record 4 has a type
    // that is not registered and makes nothing.
    registry().fromJson(records);
    QVERIFY(registry().checkInvariants());
    QCOMPARE(tree(registry().toJson()), QStringLiteral("1:2 2:0 3:0"));
}

WZ_TEST_MAIN(TestGraphicsItemManager)
#include "tst_GraphicsItemManager.moc"
