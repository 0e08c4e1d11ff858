// The undo protocol over real ring slices whose registry hands out fresh wrappers, deletes,
// and makes items again under their old ids: what a transaction pushes and what undo restores.

#include "edit/UndoManager.h"
#include "tests/edit/SliceManager.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace wz;
using edit::PropertyItem;
using edit::PropertySet;
using edit::UndoManager;
using test::SliceManager;
using test::SliceWrapper;
using Id = PropertyItem::Id;

namespace {

// One chart: slices in a scene, their registry and an undo manager on it.
struct Chart {
    // A new slice's thickness is below what its setter accepts; give it one undo can restore.
    Id add(int count, Id parent = 0, int type = SliceWrapper::TypeId)
    {
        // In a fresh chart the ids must come out as 1, 2, 3 in order of creation, because the data
        // rows below name items by those literals.
        const auto item = manager.createItem(type);
        const Id id = item->getId();
        item->setPropertyValue(QStringLiteral("radius"), 10.0);
        manager.chartItem(id).setCount(count);
        // Parent 0 stands for no parent, so the item is left at the top level.
        if (parent)
            attach(id, parent);
        return id;
    }

    // Changes the parent without telling the undo manager; inside a transaction, change(child) has
    // to come first or the old parent is not recorded.
    void attach(Id child, Id parent)
    {
        const auto parentItem = manager.getItem(parent);
        manager.getItem(child)->setParent(parentItem.get());
    }

    // Takes the item's state as it is at the call, so it must run before the edit that it covers.
    void change(Id id) { undo.changeItem(*manager.getItem(id)); }
    void created(Id id) { undo.createItem(*manager.getItem(id)); }
    void setCount(Id id, int count) { manager.chartItem(id).setCount(count); }
    // One whole user change: a new count for one item in its own transaction.
    void countStep(Id id, int count)
    {
        // The order matters: the snapshot needs an open transaction and must still see the old
        // count, and the end compares it with the new one.
        undo.changeBegin();
        change(id);
        setCount(id, count);
        undo.changeEnd();
    }
    int count(Id id) { return manager.chartItem(id).getCount(); }

    // Every item's record (id, parent, type and values), by id.
    QByteArray state()
    {
        // Going by id keeps the bytes equal even if undo makes items again in another order. Ids
        // without an item are skipped, and an item with id 20 or above would go unnoticed.
        QJsonArray records;
        for (Id id = 1; id < 20; ++id) {
            if (const auto item = manager.getItem(id))
                records.append(item->getJsonValue());
        }
        return QJsonDocument(records).toJson(QJsonDocument::Compact);
    }

    // Each member is built on the one before it, so this order must stay; destruction runs
    // backwards and takes the undo manager first.
    QGraphicsScene scene;
    SliceManager manager { scene };
    UndoManager undo { manager };
};

using Action = std::function<void(Chart&)>;

} // namespace

// QtTest passes column values through the meta-type system, which does not know std::function by
// itself.
Q_DECLARE_METATYPE(Action)

class UndoManagerTest : public QObject {
    Q_OBJECT

private slots:
    void transactionIsUndoneWhole_data()
    {
        // The setup runs outside a transaction, so it must leave no step behind; "pushes" tells
        // whether the transaction does.
        QTest::addColumn<Action>("setup");
        QTest::addColumn<Action>("transaction");
        QTest::addColumn<bool>("pushes");

        const Action none = [](Chart&) {};
        const Action oneSlice = [](Chart& chart) { chart.add(5); };
        // The ring gets id 1 and its two slices get 2 and 3.
        const Action ringWithTwo = [](Chart& chart) {
            const Id ring = chart.add(1);
            chart.add(3, ring);
            chart.add(4, ring);
        };

        QTest::newRow("begin and end") << none << Action([](Chart& chart) {
            chart.undo.changeBegin();
            chart.undo.changeEnd();
        }) << false;
        // The count goes 5, 7, 5, so at the end the snapshot equals the item and no step is
        // pushed.
        QTest::newRow("a change and its reverse") << oneSlice << Action([](Chart& chart) {
            chart.undo.changeBegin();
            chart.change(1);
            chart.setCount(1, 7);
            chart.setCount(1, 5);
            chart.undo.changeEnd();
        }) << false;
        // The second change() sees count 7. If it replaced the first snapshot, undo would restore
        // 7 instead of 5.
        QTest::newRow("the first snapshot wins") << oneSlice << Action([](Chart& chart) {
            chart.undo.changeBegin();
            chart.change(1);
            chart.setCount(1, 7);
            chart.change(1);
            chart.setCount(1, 9);
            chart.undo.changeEnd();
        }) << true;
        // Item 3 moves from 1 to 2 with its values untouched, so a comparison of values alone
        // would miss the step.
        QTest::newRow("a parent-only change re-attaches") << Action([](Chart& chart) {
            const Id first = chart.add(1);
            chart.add(2);
            chart.add(3, first);
        }) << Action([](Chart& chart) {
            chart.undo.changeBegin();
            chart.change(3);
            chart.attach(3, 2);
            chart.undo.changeEnd();
        }) << true;
        // All three are recorded while they still exist. Undo has to bring the ring back as id 1
        // with 2 and 3 below it, or the records differ.
        QTest::newRow("a parent with two children deleted")
            << ringWithTwo << Action([](Chart& chart) {
                   chart.undo.changeBegin();
                   for (const Id id : { 1, 2, 3 })
                       chart.change(id);
                   chart.manager.deleteItem(1);
                   chart.undo.changeEnd();
               })
            << true;
        // The inner item is reported before the one that holds it, and undo must still leave an
        // empty chart.
        QTest::newRow("nested creation, children first") << none << Action([](Chart& chart) {
            chart.undo.changeBegin();
            const Id ring = chart.add(1);
            const Id slice = chart.add(2, ring);
            chart.created(slice);
            chart.created(ring);
            chart.undo.changeEnd();
        }) << true;
        // Here the ring is 2 and the slices are 3 and 4. Each slice is both created and changed,
        // and undo must remove it rather than restore its snapshot; slice 1 stays.
        QTest::newRow("import-like creation") << oneSlice << Action([](Chart& chart) {
            chart.undo.changeBegin();
            const Id ring = chart.add(1);
            chart.created(ring);
            for (const int count : { 2, 3 }) {
                const Id slice = chart.add(count);
                chart.created(slice);
                chart.change(slice);
                chart.attach(slice, ring);
            }
            chart.undo.changeEnd();
        }) << true;
    }

    void transactionIsUndoneWhole()
    {
        QFETCH(Action, setup);
        QFETCH(Action, transaction);
        QFETCH(bool, pushes);

        // For rows that push nothing, undo() has no step to take and the state must still match.
        // The last check shows that a transaction makes at most one step.
        Chart chart;
        setup(chart);
        const QByteArray before = chart.state();
        transaction(chart);
        QCOMPARE(chart.undo.hasChanged(), pushes);
        chart.undo.undo();
        QCOMPARE(chart.state(), before);
        QVERIFY(!chart.undo.hasChanged());
    }

    void valuesOfAnotherTypeDiffer_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("differs");

        // The item holds the double 10.0. QVariant's own comparison converts between number types
        // and would call int 10 equal, so the type has to be compared too.
        QTest::newRow("double 10.0") << QVariant(10.0) << false;
        QTest::newRow("int 10") << QVariant(10) << true;
        QTest::newRow("double 11.0") << QVariant(11.0) << true;
    }

    void valuesOfAnotherTypeDiffer()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, differs);

        Chart chart;
        const Id id = chart.add(1);
        const auto item = chart.manager.getItem(id);
        item->setPropertyValue(QStringLiteral("radius"), 10.0);
        PropertySet::Data data;
        // undoDiff() also trims the data to what differs: the single entry is dropped for 10.0 and
        // stays for int 10 or 11.0.
        data.values[QStringLiteral("radius")] = stored;
        QCOMPARE(data.undoDiff(*item), differs);
        QCOMPARE(data.values.size(), std::size_t(differs ? 1 : 0));
    }

    void pathsTheItemLacksAreKeptButIgnored()
    {
        Chart chart;
        const auto item = chart.manager.getItem(chart.add(5));
        // The data starts as a full copy of the item, so after the diff the added path is the one
        // entry left. Setting it on the item must change nothing.
        PropertySet::Data data(*item);
        data.values[QStringLiteral("gone")] = 3;
        QVERIFY(data.undoDiff(*item));
        QCOMPARE(data.values.size(), std::size_t(1));
        const QByteArray before = chart.state();
        item->set(data);
        QCOMPARE(chart.state(), before);
    }

    void snapshotHoldsTheSaveableValues()
    {
        Chart chart;
        const auto item = chart.manager.getItem(chart.add(5));
        // A top-level item is recorded with parent 0, and the count is stored under its property
        // path.
        const UndoManager::Data snapshot(*item);
        QCOMPARE(snapshot.id, item->getId());
        QCOMPARE(snapshot.type, SliceWrapper::TypeId);
        QCOMPARE(snapshot.parentId, Id(0));
        QCOMPARE(snapshot.values.values.at(QStringLiteral("count")), QVariant(qint64(5)));
    }

    void eachUndoPopsOneStepWithoutRedo()
    {
        Chart chart;
        const Id id = chart.add(1);
        // The steps are 1 to 2 and 2 to 3, so undo gives 2, then 1. If undo recorded steps of its
        // own, the third call would move the count again.
        for (const int count : { 2, 3 }) {
            chart.countStep(id, count);
        }
        chart.undo.undo();
        QCOMPARE(chart.count(id), 2);
        QVERIFY(chart.undo.hasChanged());
        chart.undo.undo();
        QCOMPARE(chart.count(id), 1);
        QVERIFY(!chart.undo.hasChanged());
        chart.undo.undo();
        QCOMPARE(chart.count(id), 1);
    }

    void clearDropsTheHistory()
    {
        Chart chart;
        const Id id = chart.add(1);
        // Clearing forgets the step but does not roll it back, so the count stays 2 even after
        // undo().
        chart.countStep(id, 2);
        chart.undo.clear();
        QVERIFY(!chart.undo.hasChanged());
        chart.undo.undo();
        QCOMPARE(chart.count(id), 2);
    }

    void aSecondBeginClosesTheOpenTransaction()
    {
        Chart chart;
        const Id id = chart.add(1);
        // This transaction is left open at count 2. The begin inside countStep() pushes it as a
        // step of its own, so the two undos stop at 2 and then at 1.
        chart.undo.changeBegin();
        chart.change(id);
        chart.setCount(id, 2);
        chart.countStep(id, 3);
        chart.undo.undo();
        QCOMPARE(chart.count(id), 2);
        chart.undo.undo();
        QCOMPARE(chart.count(id), 1);
    }

    void undoWaitsForTheOpenTransaction()
    {
        Chart chart;
        const Id id = chart.add(1);
        chart.countStep(id, 2);
        // While the transaction is open, undo() must touch neither the item nor the earlier step
        // from 1 to 2. Once it is closed, undo takes 3 back to 2.
        chart.undo.changeBegin();
        chart.change(id);
        chart.setCount(id, 3);
        chart.undo.undo();
        QCOMPARE(chart.count(id), 3);
        chart.undo.changeEnd();
        chart.undo.undo();
        QCOMPARE(chart.count(id), 2);
    }

    void undoSkipsAnItemThatCannotBeMade()
    {
        Chart chart;
        const Id kept = chart.add(1);
        const Id other = chart.add(2, 0, SliceManager::OtherType);
        chart.undo.changeBegin();
        chart.change(kept);
        chart.change(other);
        chart.setCount(kept, 7);
        chart.manager.deleteItem(other);
        chart.undo.changeEnd();
        // The type is refused after the item was made and deleted, so the failure falls within
        // undo. The other item must still go from 7 back to 1, and the step is used up.
        chart.manager.refused.insert(SliceManager::OtherType);
        chart.undo.undo();
        QVERIFY(!chart.manager.holds(other));
        QCOMPARE(chart.count(kept), 1);
        QVERIFY(!chart.undo.hasChanged());
    }

    void unknownIdsAreIgnored()
    {
        Chart chart;
        const Id id = chart.add(1);
        // The item is marked as created and is gone before the end, so undo finds nothing to
        // delete and must not make it again from the snapshot.
        chart.undo.changeBegin();
        chart.change(id);
        chart.created(id);
        chart.manager.deleteItem(id);
        chart.undo.changeEnd();
        chart.undo.undo();
        QVERIFY(!chart.manager.holds(id));
        QCOMPARE(&chart.undo.getItemManager(), &chart.manager);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in this source file.
WZ_TEST_MAIN(UndoManagerTest)
#include "tst_UndoManager.moc"
