// Editable items over real ring slices: the item record, re-parenting through the graphics
// core, equality, and an item manager that creates only what is missing.

#include "tests/edit/PlainItem.h"
#include "tests/edit/SliceManager.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsScene>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace wz;
using edit::PropertyItem;
using test::PlainItem;
using test::SliceManager;
using test::SliceWrapper;

namespace {

// Ids travel as JSON numbers; read back as 64-bit integers.
qint64 idOf(const QJsonValue& value)
{
    // toInt() falls back to 0 for a number outside the int range, such as 5000000000, so the value
    // goes through a variant. A missing key also reads as 0, so a parent id of 0 alone does not
    // show that the key was saved.
    return value.toVariant().toLongLong();
}

// The keys come back in sorted order. A value that is no object gives an empty list.
QStringList keysOf(const QJsonValue& value)
{
    return value.toObject().keys();
}

} // namespace

// Most tests work with two views of one slice: the item that createItem() or getItem() hands out,
// and the chart item that chartItem() finds by the same id. They change one view and check the
// other, so a value kept in only one of them shows up.
class PropertyItemTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so ids, parents and
    // the created counter do not carry over.
    void init()
    {
        scene = std::make_unique<QGraphicsScene>();
        manager = std::make_unique<SliceManager>(*scene);
    }

    // The manager was built on a reference to the scene, so it has to go while the scene still
    // exists.
    void cleanup()
    {
        manager.reset();
        scene.reset();
    }

    void recordHoldsFourKeys()
    {
        const auto ring = manager->createItem(SliceWrapper::TypeId);
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        slice->setParent(ring.get());

        const QJsonObject top = ring->getJsonValue().toObject();
        // The expected list is alphabetical because a JSON object returns its keys sorted,
        // whatever order they were written in.
        QCOMPARE(top.keys(), (QStringList { "data", "id", "parent-id", "type" }));
        QCOMPARE(idOf(top.value("id")), ring->getId());
        QCOMPARE(idOf(top.value("parent-id")), 0);
        QCOMPARE(top.value("type").toInt(), SliceWrapper::TypeId);
        // A top-level slice saves 18 properties, a child only 15. Having a child of its own does
        // not change the count for the ring.
        QCOMPARE(keysOf(top.value("data")).size(), 18);

        // The record is read through a second wrapper, not the one that was re-parented. The
        // parent id therefore has to be kept where both wrappers can see it.
        const QJsonObject child = manager->getItem(slice->getId())->getJsonValue().toObject();
        QCOMPARE(idOf(child.value("parent-id")), ring->getId());
        QCOMPARE(keysOf(child.value("data")).size(), 15);
        QVERIFY(!keysOf(child.value("data")).contains("position.x"));
    }

    void idsBeyondTheIntRange()
    {
        // Cut to 32 bits, 5000000000 would turn into 705032704. The child gets the next id, so
        // both id fields of its record are beyond the range.
        constexpr PropertyItem::Id parentId = 5000000000;
        const auto ring = manager->createItem(parentId, SliceWrapper::TypeId);
        const auto slice = manager->createItem(parentId + 1, SliceWrapper::TypeId);
        slice->setParent(ring.get());
        const QJsonValue record = manager->getItem(parentId + 1)->getJsonValue();
        QCOMPARE(idOf(record["id"]), parentId + 1);
        QCOMPARE(idOf(record["parent-id"]), parentId);
    }

    // A top-level slice shows no order, yet saves it.
    void hiddenOrderIsStillSaved()
    {
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        QVERIFY(!slice->findBasicProperty("order")->isWidgetAccessible());
        // A missing key would read as 0, so the 1 shows that the order is in the record although
        // its widget is hidden.
        QCOMPARE(slice->getJsonValue()["data"]["order"].toInt(), 1);
    }

    void readingKeepsTheId()
    {
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        const auto id = slice->getId();
        // The id, parent id and type all differ from the slice's own and must be ignored. The
        // count of 12 shows that the record was read all the same.
        slice->setJsonValue(QJsonObject { { "id", 99 }, { "parent-id", 98 }, { "type", 7 },
            { "data", QJsonObject { { "count", 12 } } } });
        QCOMPARE(slice->getId(), id);
        QCOMPARE(slice->getParentId(), 0);
        QCOMPARE(manager->chartItem(id).getCount(), 12);
    }

    // There are three ways to have no usable data: the key is absent, the record is no object, or
    // "data" itself is no object. All three must act like an empty data object.
    void recordWithoutDataResets_data()
    {
        QTest::addColumn<QJsonValue>("record");
        QTest::newRow("no data") << QJsonValue(QJsonObject { { "id", 1 }, { "type", 2 } });
        QTest::newRow("no object") << QJsonValue(QStringLiteral("slice"));
        QTest::newRow("data no object") << QJsonValue(QJsonObject { { "data", 3 } });
    }

    void recordWithoutDataResets()
    {
        QFETCH(QJsonValue, record);
        const auto ring = manager->createItem(SliceWrapper::TypeId);
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        slice->setParent(ring.get());
        auto& item = manager->chartItem(slice->getId());
        // Count, text and brush first get values other than those expected after the reset, so the
        // checks below cannot pass on an untouched slice.
        item.setCount(7);
        item.setText(graphics::DrawableText(QStringLiteral("Archaea")));
        item.setBrush(QBrush(Qt::green));

        manager->getItem(slice->getId())->setJsonValue(record);

        QCOMPARE(item.getCount(), 0);
        QCOMPARE(item.getText().getText(), QString());
        QCOMPARE(item.getBrush().style(), Qt::NoBrush);
        QCOMPARE(item.getPen().style(), Qt::NoPen);
        // The reset covers the properties only. The slice stays under its ring, even though none
        // of the records names a parent.
        QCOMPARE(item.parentItem(), &manager->chartItem(ring->getId()));
    }

    // Bad values from a file are clamped or refused and never reach a toolkit warning.
    void badRecordValues()
    {
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        // Starting from the slice's own data keeps the other keys valid, so only the five replaced
        // values are put to the test.
        QJsonObject data = slice->getJsonValue()["data"].toObject();
        data["border.width"] = -3;
        data["text.pen.width"] = 5e9;
        data["fill.style"] = 99;
        data["border.style"] = 42;
        data["count"] = -8;
        slice->setJsonValue(QJsonObject { { "data", data } });

        const auto& item = manager->chartItem(slice->getId());
        // Widths are clamped at both ends: -3 becomes 0 here and 5e9 becomes 32767 for the text
        // pen. The unknown styles 99 and 42 give no brush and no pen, and the count of -8 becomes
        // 0.
        QCOMPARE(item.getPen().width(), 0);
        QCOMPARE(item.getPen().style(), Qt::NoPen);
        QCOMPARE(item.getText().getPen().width(), 32767);
        QCOMPARE(item.getBrush().style(), Qt::NoBrush);
        QCOMPARE(item.getCount(), 0);
    }

    // Counts beyond the int range survive the record and the variant form.
    void countStays64Bit()
    {
        // Cut to a signed 32-bit integer, this count would become -1294967296.
        constexpr qint64 count = 3000000000;
        const auto source = manager->createItem(SliceWrapper::TypeId);
        manager->chartItem(source->getId()).setCount(count);

        const auto fresh = manager->createItem(SliceWrapper::TypeId);
        fresh->setJsonValue(source->getJsonValue());
        QCOMPARE(manager->chartItem(fresh->getId()).getCount(), count);

        // The second route skips JSON and passes the single value as a variant, which must not
        // narrow it to int either.
        const auto viaVariant = manager->createItem(SliceWrapper::TypeId);
        viaVariant->setPropertyValue("count", source->getPropertyValue("count"));
        QCOMPARE(manager->chartItem(viaVariant->getId()).getCount(), count);
    }

    void sameParentChangesNothing()
    {
        const auto ring = manager->createItem(SliceWrapper::TypeId);
        const auto first = manager->createItem(SliceWrapper::TypeId);
        const auto second = manager->createItem(SliceWrapper::TypeId);
        first->setParent(ring.get());
        second->setParent(ring.get());

        // Both arguments are new wrappers for known ids, so the unchanged parent has to be
        // recognised by its id and not by the address of the wrapper.
        manager->getItem(first->getId())->setParent(manager->getItem(ring->getId()).get());

        // Re-attached, the slice would have come last.
        QCOMPARE(manager->chartItem(first->getId()).getOrder(), 1);
        QCOMPARE(manager->chartItem(second->getId()).getOrder(), 2);
    }

    // The decision rests on the recorded parent id, not on the toolkit parent.
    void nullOnRecordedTopLevelChangesNothing()
    {
        const auto ring = manager->createItem(SliceWrapper::TypeId);
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        auto& item = manager->chartItem(slice->getId());
        // Adding the child directly on the chart item goes around setParent(), so the recorded
        // parent id stays 0 while the toolkit parent is the ring.
        manager->chartItem(ring->getId()).addChild(&item);
        // Null stands for parent id 0, which is already recorded, so the call must return before
        // it detaches anything.
        slice->setParent(nullptr);
        QCOMPARE(item.parentItem(), &manager->chartItem(ring->getId()));
        QCOMPARE(slice->getParentId(), 0);
    }

    void moveBetweenParents()
    {
        const auto first = manager->createItem(SliceWrapper::TypeId);
        const auto second = manager->createItem(SliceWrapper::TypeId);
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        manager->chartItem(first->getId()).setCount(1);
        manager->chartItem(second->getId()).setCount(2);
        manager->chartItem(slice->getId()).setCount(5);
        slice->setParent(first.get());
        // The total is the ring's own count plus its child's: 1 + 5 = 6. After the move the first
        // ring falls back to 1 and the second has 2 + 5 = 7.
        QCOMPARE(manager->chartItem(first->getId()).getTotal(), 6);

        slice->setParent(second.get());

        QCOMPARE(slice->getParentId(), second->getId());
        QCOMPARE(
            manager->chartItem(slice->getId()).parentItem(), &manager->chartItem(second->getId()));
        QCOMPARE(manager->chartItem(first->getId()).getTotal(), 1);
        QCOMPARE(manager->chartItem(second->getId()).getTotal(), 7);
        QCOMPARE(manager->getItem(slice->getId())->getParentId(), second->getId());
    }

    void nonGraphicsParentDetaches()
    {
        const auto ring = manager->createItem(SliceWrapper::TypeId);
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        manager->chartItem(slice->getId()).setCount(5);
        slice->setParent(ring.get());
        // This parent is a property item with no chart item behind it, so the slice has nothing to
        // be attached to.
        PlainItem plain(50, 9);

        slice->setParent(&plain);

        // The slice becomes top-level: the id recorded is 0, not the plain item's 50. The old ring
        // loses the 5 from its total, as its own count was never set.
        QCOMPARE(slice->getParentId(), 0);
        QCOMPARE(manager->chartItem(slice->getId()).parentItem(), nullptr);
        QCOMPARE(manager->chartItem(ring->getId()).getTotal(), 0);
    }

    // The depth is an index into the chain built by the test: 0 is the moved slice, 1 its child
    // and 2 its grandchild. The last row needs a check that looks further than direct children.
    void loopIsRefused_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("itself") << 0;
        QTest::newRow("its child") << 1;
        QTest::newRow("its grandchild") << 2;
    }

    // Nothing changes: neither the chart item's place nor the recorded parent.
    void loopIsRefused()
    {
        QFETCH(int, depth);
        const auto top = manager->createItem(SliceWrapper::TypeId);
        std::vector<std::shared_ptr<PropertyItem>> chain { manager->createItem(
            SliceWrapper::TypeId) };
        chain.front()->setParent(top.get());
        // The finished tree is a single line: top, then chain 0, 1 and 2, each the parent of the
        // next.
        for (int level = 0; level < 2; ++level) {
            chain.push_back(manager->createItem(SliceWrapper::TypeId));
            chain.back()->setParent(chain.at(chain.size() - 2).get());
        }
        auto& moved = manager->chartItem(chain.front()->getId());
        moved.setCount(4);
        // The total is taken after the count is set and before the refused move, so any detaching
        // and re-attaching that loses the 4 would show.
        const qint64 total = manager->chartItem(top->getId()).getTotal();

        const auto wrapper = manager->getItem(chain.front()->getId());
        wrapper->setParent(manager->getItem(chain.at(depth)->getId()).get());

        QCOMPARE(wrapper->getParentId(), top->getId());
        QCOMPARE(idOf(wrapper->getJsonValue()["parent-id"]), top->getId());
        QCOMPARE(moved.parentItem(), &manager->chartItem(top->getId()));
        QCOMPARE(manager->chartItem(top->getId()).getTotal(), total);
    }

    void equality()
    {
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        const auto again = manager->getItem(slice->getId());
        // The two pointers differ, so the comparison below really goes through the items' own
        // operator. Equality needs both the id and the type to match: the same id with type 9
        // fails, and so does the next id with the same type.
        QVERIFY(slice != again);
        QVERIFY(*slice == *again);
        QVERIFY(!(*slice == PlainItem(slice->getId(), 9)));
        QVERIFY(!(*slice == PlainItem(slice->getId() + 1, SliceWrapper::TypeId)));
    }

    void getItemOrCreateCreatesOnlyWhenMissing()
    {
        const auto slice = manager->createItem(SliceWrapper::TypeId);
        QCOMPARE(manager->created, 1);
        // The id is already known, so the counter has to stay at 1.
        QVERIFY(*manager->getItemOrCreate(slice->getId(), SliceWrapper::TypeId) == *slice);
        QCOMPARE(manager->created, 1);

        // Id 40 is unknown, so an item is made with exactly that id and can be found by getItem()
        // afterwards.
        const auto made = manager->getItemOrCreate(40, SliceWrapper::TypeId);
        QCOMPARE(manager->created, 2);
        QCOMPARE(made->getId(), 40);
        QVERIFY(manager->getItem(40));
    }

private:
    // Declared before the manager, the scene would also be destroyed after it if cleanup() had not
    // run.
    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<SliceManager> manager;
};

WZ_TEST_MAIN(PropertyItemTest)
#include "tst_PropertyItem.moc"
