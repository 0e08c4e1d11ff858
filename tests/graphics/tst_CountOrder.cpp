#include "graphics/DynamicListCast.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/SaturatedAdd.h"
#include "tests/graphics/ProbeItems.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using wz::graphics::CountItem;
using wz::graphics::PieChartItem;
using wz::graphics::RingItem;
using wz::test::CountingSlice;
// Per branch of the root: the branch's own count, then the counts of its leaves.
using Branches = std::vector<std::vector<qint64>>;

namespace {

// The largest total a slice can report; sums beyond it stay here instead of wrapping.
constexpr qint64 LIMIT = std::numeric_limits<qint64>::max();

// The count is set before attaching, so the parent sees a finished slice and its total changes in
// one step. The parent owns the returned slice.
PieChartItem* addSlice(PieChartItem* parent, qint64 count)
{
    auto* slice = new PieChartItem;
    slice->setRadiusOffset(10);
    slice->setCount(count);
    parent->addChild(slice);
    return slice;
}

// The order is given before attaching because addChild decides whether it may stay: a free order
// is kept, a taken one is replaced. The ring returned can therefore have another order than the
// one asked for.
RingItem* addRing(RingItem* parent, double angle, int order)
{
    auto* ring = new RingItem;
    ring->setAngle(angle);
    ring->changeOrder(order);
    parent->addChild(ring);
    return ring;
}

// Lists orders in the sequence of the parent's child items, not sorted, so a test can tell which
// child received which order.
std::vector<int> ordersOf(const RingItem& parent)
{
    std::vector<int> orders;
    for (const auto* child : wz::dynamicListCast<RingItem>(parent.childItems()))
        orders.push_back(child->getOrder());
    return orders;
}

// Angle and rotation of every slice below root, depth first, for comparing two layouts.
void collectLayout(const PieChartItem* item, std::vector<double>& values)
{
    // The item passed in contributes its own two values before its children do, so the root is
    // part of the comparison.
    values.push_back(item->getAngle());
    values.push_back(item->getRot());
    for (const auto* child : wz::dynamicListCast<PieChartItem>(item->childItems()))
        collectLayout(child, values);
}

// Angles of every slice below item, depth first.
void collectAngles(const PieChartItem* item, std::vector<double>& angles)
{
    for (const auto* child : wz::dynamicListCast<PieChartItem>(item->childItems())) {
        angles.push_back(child->getAngle());
        collectAngles(child, angles);
    }
}

// A root with three branches of leaves, attached one by one, the root attached to nothing.
std::unique_ptr<PieChartItem> buildTree()
{
    auto root = std::make_unique<PieChartItem>();
    root->setCount(3);
    // The branches have own counts 0, 1 and 2 and leaves adding up to 10, 20 and 30, so their
    // totals are 10, 21 and 32. With the root's own 3 the whole tree counts 66. The unequal shares
    // make a misplaced or stale angle visible.
    for (int branch = 0; branch < 3; ++branch) {
        auto* node = addSlice(root.get(), branch);
        for (int leaf = 1; leaf <= 4; ++leaf)
            addSlice(node, leaf * (branch + 1));
    }
    return root;
}

} // namespace

class CountOrderTest : public QObject {
    Q_OBJECT

private slots:
    void setCountClampsAndPropagates()
    {
        PieChartItem root;
        root.setCount(5);
        auto* a = addSlice(&root, 3);
        auto* b = addSlice(a, 2);
        // A total is the item's own count plus the totals of its children: 5 + 3 + 2. A change two
        // levels down must reach the root.
        QCOMPARE(root.getTotal(), 10);
        b->setCount(4);
        QCOMPARE(b->getTotal(), 4);
        QCOMPARE(a->getTotal(), 7);
        QCOMPARE(root.getTotal(), 12);
        // The angle is the share of the root's total, not of the direct parent's: 4 / 12 of 360 is
        // 120.
        QCOMPARE(b->getAngle(), 120.0);
        // Negative counts become 0, so the root falls to 5 + 3 = 8 rather than lower.
        b->setCount(-5);
        QCOMPARE(b->getCount(), 0);
        QCOMPARE(root.getTotal(), 8);
    }

    void countChangeLaysOutOnceFromRoot()
    {
        CountingSlice root;
        root.setCount(10);
        auto* child = addSlice(&root, 3);
        // Attaching the child already caused layouts, so the counter is cleared to measure the
        // next calls alone.
        root.layouts = 0;
        // Setting the count it already has must not cost a layout.
        child->setCount(3);
        QCOMPARE(root.layouts, 0);
        child->setCount(7);
        QCOMPARE(root.layouts, 1);

        auto* subtree = new PieChartItem;
        subtree->setCount(2);
        addSlice(subtree, 5);
        root.layouts = 0;
        // The subtree arrives with a total of 2 + 5 = 7 of its own. Attaching it must lay the tree
        // out once, not once per slice it brings along.
        root.addChild(subtree);
        QCOMPARE(root.layouts, 1);
        QCOMPARE(root.getTotal(), 10 + 7 + 7);
    }

    // The ontology counts in 64 bits; a chart of a large sample must not wrap.
    void countsBeyondThirtyTwoBits()
    {
        // 3 * 2^31 does not fit into 32 bits, not even unsigned, so a narrower type anywhere on
        // the way would spoil the total or the angles.
        const qint64 big = qint64(3) << 31;
        PieChartItem root;
        auto* first = addSlice(&root, big);
        auto* second = addSlice(&root, big);
        QCOMPARE(root.getTotal(), 2 * big);
        QCOMPARE(first->getAngle(), 180.0);
        QCOMPARE(second->getRot(), 180.0);
        second->setCount(3 * big);
        QCOMPARE(root.getTotal(), 4 * big);
        QCOMPARE(first->getAngle(), 90.0);
    }

    void saturatedAdd_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("sum");
        constexpr qint64 smallest = std::numeric_limits<qint64>::min();

        QTest::newRow("within range") << qint64(3) << qint64(4) << qint64(7);
        QTest::newRow("up to the limit") << LIMIT - 1 << qint64(1) << LIMIT;
        QTest::newRow("two at the limit") << LIMIT << LIMIT << LIMIT;
        QTest::newRow("past the limit by one") << LIMIT << qint64(1) << LIMIT;
        QTest::newRow("negative part") << LIMIT << qint64(-1) << LIMIT - 1;
        // Saturation works at both ends: a sum below the smallest value stays at the smallest.
        QTest::newRow("below the smallest") << smallest << qint64(-1) << smallest;
    }

    void saturatedAdd()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, sum);
        QCOMPARE(wz::saturatedAdd(a, b), sum);
        // The operands are also swapped, since a check on just one of them could pass in one order
        // and overflow in the other.
        QCOMPARE(wz::saturatedAdd(b, a), sum);
    }

    void saturatedTotals_data()
    {
        QTest::addColumn<qint64>("rootCount");
        QTest::addColumn<Branches>("branches");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<std::vector<double>>("angles");

        // Angles are listed depth first without the root: a branch, then its leaves, then the next
        // branch. Here 1 and 3 of 4 give 90 and 270.
        QTest::newRow("below the limit") << qint64(0) << Branches { { 1 }, { 3 } } << qint64(4)
                                         << std::vector<double> { 90, 270 };
        QTest::newRow("two at the limit") << qint64(0) << Branches { { LIMIT }, { LIMIT } } << LIMIT
                                          << std::vector<double> { 180, 180 };
        QTest::newRow("three of 5e18") << qint64(0)
                                       << Branches { { 5000000000000000000 },
                                              { 5000000000000000000 }, { 5000000000000000000 } }
                                       << LIMIT << std::vector<double> { 120, 120, 120 };
        // The slice with count 1 does get an angle, but one far below the tolerance used in the
        // comparison, so 0 stands for it.
        QTest::newRow("exactly the limit") << qint64(0) << Branches { { LIMIT - 1 }, { 1 } }
                                           << LIMIT << std::vector<double> { 360, 0 };
        QTest::newRow("limit and one") << qint64(0) << Branches { { LIMIT }, { 1 } } << LIMIT
                                       << std::vector<double> { 360, 0 };
        // The root's own count takes part in the division as well: the single branch has half of
        // the true sum, hence 180 and not 360.
        QTest::newRow("root's own count at the limit")
            << LIMIT << Branches { { LIMIT } } << LIMIT << std::vector<double> { 180 };
        // The first branch truly holds two thirds of the sum, so it needs 240 degrees although its
        // reported total is cut to the limit. Dividing the saturated totals would give both
        // branches the same angle and the leaves would no longer fit into theirs.
        QTest::newRow("saturated branch keeps its share")
            << qint64(0) << Branches { { 0, LIMIT, LIMIT }, { LIMIT } } << LIMIT
            << std::vector<double> { 240, 120, 120, 120 };
        QTest::newRow("saturated branch with its own count")
            << qint64(0) << Branches { { LIMIT, LIMIT }, { LIMIT } } << LIMIT
            << std::vector<double> { 240, 120, 120 };
    }

    // Totals beyond 64 bits wrapped to negative or tiny values: rings came out empty or
    // several times full. They saturate, and the slices keep their proportion.
    void saturatedTotals()
    {
        QFETCH(qint64, rootCount);
        QFETCH(Branches, branches);
        QFETCH(qint64, total);
        QFETCH(std::vector<double>, angles);
        PieChartItem root;
        root.setCount(rootCount);
        for (const auto& branch : branches) {
            // The first number of a branch is its own count and the rest become leaves, so a
            // branch must hold at least one number.
            auto* node = addSlice(&root, branch.front());
            for (auto leaf = branch.begin() + 1; leaf != branch.end(); ++leaf)
                addSlice(node, *leaf);
        }

        QCOMPARE(root.getTotal(), total);
        QCOMPARE(root.getAngle(), 360.0);
        std::vector<double> laidOut;
        collectAngles(&root, laidOut);
        // Must hold before the loop, which indexes both vectors by the expected size.
        QCOMPARE(laidOut.size(), angles.size());
        for (size_t i = 0; i < angles.size(); ++i) {
            QVERIFY2(laidOut[i] >= 0, qPrintable(QString::number(laidOut[i])));
            // An absolute tolerance is needed because some expected angles are 0, where the
            // relative comparison of QCOMPARE would reject a tiny positive value.
            QVERIFY2(std::abs(laidOut[i] - angles[i]) < 1e-9,
                qPrintable(QStringLiteral("slice %1: %2").arg(i).arg(laidOut[i])));
        }
    }

    // A saturated total has lost what lies beyond the limit; shrinking it must not subtract
    // from that.
    void saturatedTotalShrinksBack()
    {
        PieChartItem root;
        auto* a = addSlice(&root, LIMIT);
        auto* b = addSlice(&root, LIMIT);
        // The true sum is still above the limit by 5, so the total must not move. Subtracting the
        // difference from the saturated value would leave 5.
        b->setCount(5);
        QCOMPARE(root.getTotal(), LIMIT);
        b->setCount(0);
        QCOMPARE(root.getTotal(), LIMIT);
        QCOMPARE(a->getAngle(), 360.0);
        a->setCount(7);
        QCOMPARE(root.getTotal(), qint64(7));

        b->setCount(LIMIT);
        QCOMPARE(root.getTotal(), LIMIT);
        // Before this the true sum is 7 plus the limit. Taking the limit off the saturated total
        // would give 0, so the total has to be worked out afresh from what remains.
        b->removeFromParent();
        QCOMPARE(root.getTotal(), qint64(7));
        QCOMPARE(a->getAngle(), 360.0);
        QCOMPARE(b->getTotal(), LIMIT);
        QCOMPARE(b->getAngle(), 360.0);
        delete b;
    }

    // An ancestor's total changes by its child's total, which a saturated child keeps at the
    // limit whatever changes below it.
    void changeBelowSaturatedTotal()
    {
        PieChartItem root;
        auto* branch = addSlice(&root, 0);
        auto* big = addSlice(branch, LIMIT);
        auto* small = addSlice(branch, 5);
        // The branch goes from the limit plus 5 to exactly the limit, which looks the same from
        // above. The root must not subtract the 5.
        small->setCount(0);
        QCOMPARE(branch->getTotal(), LIMIT);
        QCOMPARE(root.getTotal(), LIMIT);
        // Now the branch's total really falls, from the limit to 1, and the root has to follow.
        big->setCount(1);
        QCOMPARE(root.getTotal(), qint64(1));
        QCOMPARE(big->getAngle(), 360.0);
    }

    void detachingShrinksFormerTree()
    {
        PieChartItem root;
        root.setCount(10);
        auto* kept = addSlice(&root, 10);
        auto* moved = addSlice(&root, 7);
        addSlice(moved, 3);
        QCOMPARE(root.getTotal(), 30);
        // The whole subtree of 7 + 3 leaves, so the root falls from 30 to 20 and the kept slice
        // holds half of it. The detached slice becomes a root of its own and fills the full
        // circle.
        moved->removeFromParent();
        QCOMPARE(root.getTotal(), 20);
        QCOMPARE(kept->getAngle(), 180.0);
        QCOMPARE(moved->getAngle(), 360.0);
        QCOMPARE(moved->getTotal(), 10);
        delete moved;
    }

    void orderExchange_data()
    {
        QTest::addColumn<int>("newOrder");
        QTest::addColumn<std::vector<int>>("expected");
        QTest::newRow("taken order swaps") << 3 << std::vector<int> { 3, 2, 1 };
        QTest::newRow("free order moves one") << 7 << std::vector<int> { 7, 2, 3 };
        QTest::newRow("negative clamps to free 0") << -2 << std::vector<int> { 0, 2, 3 };
        QTest::newRow("int limit clamps to the highest order")
            << std::numeric_limits<int>::max() << std::vector<int> { 999999999, 2, 3 };
    }

    void orderExchange()
    {
        QFETCH(int, newOrder);
        QFETCH(std::vector<int>, expected);
        RingItem parent;
        auto* first = addRing(&parent, 10, 1);
        addRing(&parent, 20, 2);
        addRing(&parent, 30, 3);
        first->setOrder(newOrder);
        QCOMPARE(ordersOf(parent), expected);
    }

    void orderChangeTurnsChildrenIntoPlace()
    {
        RingItem parent;
        auto* thirty = addRing(&parent, 30, 1);
        auto* sixty = addRing(&parent, 60, 2);
        QCOMPARE(thirty->getRot(), 0.0);
        // Siblings are laid end to end by order. The swap puts the 60 degree ring at 0 and the 30
        // degree ring behind it at 60; the sibling turns without being called itself.
        sixty->setOrder(1);
        QCOMPARE(thirty->getOrder(), 2);
        QCOMPARE(thirty->getRot(), 60.0);
        QCOMPARE(sixty->getRot(), 0.0);
    }

    void insertionOrder_data()
    {
        QTest::addColumn<std::vector<int>>("siblings");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("expected");
        QTest::newRow("taken goes last") << std::vector<int> { 1, 2, 3 } << 1 << 4;
        QTest::newRow("free stays") << std::vector<int> { 1, 2 } << 5 << 5;
        QTest::newRow("alone keeps") << std::vector<int> {} << 1 << 1;
        QTest::newRow("after gap") << std::vector<int> { 1, 9 } << 9 << 10;
        QTest::newRow("up to the highest order")
            << std::vector<int> { 1, 999999998 } << 1 << 999999999;
        QTest::newRow("past the highest order takes the lowest free")
            << std::vector<int> { 0, 1, 2, 4, 999999999 } << 999999999 << 3;
        QTest::newRow("any clash with the highest order held")
            << std::vector<int> { 2, 999999999 } << 2 << 1;
    }

    void insertionOrder()
    {
        QFETCH(std::vector<int>, siblings);
        QFETCH(int, own);
        QFETCH(int, expected);
        RingItem parent;
        for (int order : siblings)
            addRing(&parent, 10, order);
        QCOMPARE(addRing(&parent, 10, own)->getOrder(), expected);
    }

    // The record of the children's orders must follow every way a child comes and goes.
    void insertionOrderAfterChildrenLeave()
    {
        RingItem parent;
        auto* first = addRing(&parent, 10, 1);
        // Asks for order 1 again and is moved to 2; the next ring gets 3 in the same way.
        addRing(&parent, 10, 1);
        auto* third = addRing(&parent, 10, 1);
        QCOMPARE(third->getOrder(), 3);
        // Deleting a child must free its order just as detaching does, or the next ring asking for
        // 3 would be sent to 4.
        delete third;
        QCOMPARE(addRing(&parent, 10, 3)->getOrder(), 3);
        first->removeFromParent();
        QCOMPARE(addRing(&parent, 10, 1)->getOrder(), 1);
        // Uses Qt's own call instead of addChild, so the record cannot rely on addChild alone. The
        // next ring finds 2 taken and 3 the highest, and gets 4.
        first->setParentItem(&parent);
        QCOMPARE(addRing(&parent, 10, 2)->getOrder(), 4);
        // A changed order must be recorded too: with 8 now the highest, a ring asking for the
        // taken 4 gets 9.
        first->setOrder(8);
        QCOMPARE(addRing(&parent, 10, 4)->getOrder(), 9);
    }

    void dynamicListCastKeepsOneClass()
    {
        RingItem parent;
        auto* ring = addRing(&parent, 10, 1);
        new QGraphicsRectItem(&parent);
        auto* probe = new wz::test::ProbeItem;
        parent.addChild(probe);
        QList<QGraphicsItem*> list = parent.childItems();
        // Null entries are skipped by the cast, as are items of other classes; the order of the
        // list is not at stake here.
        list.prepend(nullptr);
        QCOMPARE(wz::dynamicListCast<RingItem>(list), std::vector<RingItem*> { ring });
        QCOMPARE(wz::dynamicListCast<wz::graphics::RotationChildItem>(list).size(), size_t(1));
        QVERIFY(wz::dynamicListCast<RingItem>(QList<QGraphicsItem*>()).empty());
    }

    void deferredLayoutEqualsLayoutAfterEveryStep()
    {
        std::vector<double> eager;
        collectLayout(buildTree().get(), eager);

        std::vector<double> deferred;
        // Declared outside the block, so the tree is still alive when the outer deferral ends and
        // lays it out.
        std::unique_ptr<PieChartItem> tree;
        {
            CountItem::LayoutDeferral outer;
            {
                CountItem::LayoutDeferral inner;
                tree = buildTree();
            }
            // The end of the inner deferral must not trigger the layout; only the outermost one
            // does. Until then the root still has angle 0.
            QCOMPARE(tree->getAngle(), 0.0);
        }
        collectLayout(tree.get(), deferred);
        // The values are compared exactly, so postponing must lead to the same results as a layout
        // after each attachment.
        QCOMPARE(deferred, eager);
    }

    void deferralLaysEachTreeOutOnce()
    {
        CountingSlice root;
        std::vector<CountingSlice*> children;
        {
            CountItem::LayoutDeferral deferral;
            root.setCount(1);
            for (int i = 0; i < 50; ++i) {
                auto* child = new CountingSlice;
                child->setCount(1);
                root.addChild(child);
                children.push_back(child);
            }
            // A noted root that is deleted before the batch ends is forgotten.
            auto* dropped = new CountingSlice;
            dropped->setCount(4);
            delete dropped;
            QCOMPARE(root.layouts, 0);
        }
        QCOMPARE(root.layouts, 1);
        // The total is 1 + 50 = 51, each child spans 360 / 51 degrees, and the last one starts
        // after the 49 before it.
        QCOMPARE(children.back()->getRot(), 49 * 360.0 / 51);
    }
};

WZ_TEST_MAIN(CountOrderTest)
#include "tst_CountOrder.moc"
