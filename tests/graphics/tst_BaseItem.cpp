/*
 * Checks how a graphics item takes its radius, rotation, position, angle and default text from the
 * item it hangs on, and what it falls back to once detached. Attaching goes through addChild,
 * changes on the parent must reach the child without a further call, and removeFromParent must
 * leave just the child's own offsets. The later tests cover the tree itself: refused loops, moving
 * between parents, the area covered by visible descendants, and the direction in which angles are
 * counted.
 */
#include "graphics/AnchorItem.h"
#include "graphics/PieChartTextItem.h"
#include "tests/graphics/ProbeItems.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <memory>

using wz::graphics::AnchorItem;
using wz::graphics::PieChartTextItem;
using wz::graphics::RingItem;
using wz::test::ProbeItem;

namespace {

// Hands the ring out in a unique_ptr, which suits a root. A ring that becomes a child is released
// first, because a parent item deletes its children and a second owner would delete it twice.
std::unique_ptr<RingItem> makeRing(double radius, double thickness, double angle)
{
    auto ring = std::make_unique<RingItem>();
    ring->setRadius(radius);
    ring->setRadiusOffset(thickness);
    ring->setAngle(angle);
    return ring;
}

} // namespace

class BaseItemTest : public QObject {
    Q_OBJECT

private slots:
    void radiusFollowsParentWhileAttached()
    {
        // A child starts where its parent ends: radius 30 plus offset 30 gives 60, and raising the
        // offset to 40 gives 70. Its own offset of 10 plays no part in that.
        auto parent = makeRing(30, 30, 360);
        auto* child = makeRing(0, 10, 90).release();
        parent->addChild(child);
        QCOMPARE(child->getRadius(), 60.0);
        parent->setRadiusOffset(40);
        QCOMPARE(child->getRadius(), 70.0);
        child->removeFromParent();
        QCOMPARE(child->getRadius(), 0.0);
        QVERIFY(!child->parentItem());
        // After removeFromParent no parent will delete the child, so the test has to.
        delete child;
    }

    void rotationChildTurnsWithParentMiddle()
    {
        // The slice starts at rotation 0 and spans 90 degrees, so its middle is at 45 and the
        // probe ends up at 45 + 10 = 55. At 120 degrees the middle moves to 60 and the probe to
        // 70. Detached, the offset of 10 is all that remains.
        auto slice = makeRing(0, 30, 90);
        auto* probe = new ProbeItem;
        probe->setRotationOffsetFromParent(10);
        slice->addChild(probe);
        QCOMPARE(probe->getRot(), 55.0);
        QCOMPARE(probe->getRotationOffsetFromParent(), 10.0);
        slice->setAngle(120);
        QCOMPARE(probe->getRot(), 70.0);
        probe->removeFromParent();
        QCOMPARE(probe->getRot(), 10.0);
        delete probe;
    }

    void ignoringTransformationsKeepsRotation()
    {
        auto slice = makeRing(0, 30, 90);
        auto* probe = new ProbeItem;
        slice->addChild(probe);
        probe->setRotationOffsetFromParent(5);
        // From here the parent counts as rotation 0, so the probe's rotation is its bare offset of
        // 5 and the later change of the slice's angle does not reach it.
        probe->setIgnoreTransformations(true);
        QVERIFY(probe->getIgnoreTransformations());
        QCOMPARE(probe->getRotationParent(), 0.0);
        slice->setAngle(30);
        QCOMPARE(probe->getRot(), 5.0);

        auto other = makeRing(0, 30, 90);
        auto* second = new ProbeItem;
        other->addChild(second);
        second->setRotationOffsetFromParent(7);
        // Switching off what is already off, then on and off again, must not let the parent's
        // rotation leak into the offset. It stays 7 throughout, and the final rotation is the
        // middle 45 plus 7, which is 52.
        second->setIgnoreTransformations(false);
        second->setIgnoreTransformations(true);
        QCOMPARE(second->getRotationOffsetFromParent(), 7.0);
        second->setIgnoreTransformations(false);
        QCOMPARE(second->getRotationOffsetFromParent(), 7.0);
        QCOMPARE(second->getRot(), 52.0);
    }

    void positionChildFollowsOuterArcMiddle()
    {
        // The middle of a 180 degree slice is at 90 degrees, straight up, and y grows downwards in
        // Qt. With an outer radius of 20 + 20 the anchor is (0, -40), and the offset (1, 2) moves
        // the probe to (1, -38).
        auto slice = makeRing(20, 20, 180);
        auto* probe = new ProbeItem;
        // Set before attaching, so addChild has to add the offset to the anchor rather than
        // overwrite it.
        probe->setPositionOffsetFromParent(QPointF(1, 2));
        slice->addChild(probe);
        QCOMPARE(probe->pos().x(), 1.0);
        QCOMPARE(probe->pos().y(), -40.0 + 2.0);
        slice->setRadiusOffset(30);
        QCOMPARE(probe->pos().y(), -50.0 + 2.0);
        QCOMPARE(probe->getPositionOffsetFromParent(), QPointF(1, 2));
        probe->removeFromParent();
        QCOMPARE(probe->pos(), QPointF(1, 2));
        delete probe;
    }

    void angularChildFollowsByDifferences()
    {
        // The child's angle is shifted by the parent's: 20 + 120 = 140, then 30 more when the
        // slice grows to 150. Detaching takes the whole 150 off again and gives back 20.
        auto slice = makeRing(0, 30, 120);
        auto* probe = new ProbeItem;
        probe->angle = 20;
        slice->addChild(probe);
        QCOMPARE(probe->angle, 140.0);
        slice->setAngle(150);
        QCOMPARE(probe->angle, 170.0);
        probe->removeFromParent();
        QCOMPARE(probe->angle, 20.0);
        delete probe;
    }

    void defaultTextComesFromNearestLabelledSlice()
    {
        // Without a parent there is no label to find, so the fixed fallback text is returned.
        ProbeItem lonely;
        QCOMPARE(lonely.getDefaultText(), QStringLiteral("new text"));

        PieChartTextItem slice;
        slice.setText(wz::graphics::DrawableText(QStringLiteral("Bacteria")));
        slice.setAngle(90);
        auto* text = new ProbeItem;
        slice.addChild(text);
        // This probe hangs on another probe that has no slice text to offer, so the search must go
        // up two levels. The share in the label is 90 / 360 = 25 %.
        auto* onText = new ProbeItem;
        text->addChild(onText);
        QCOMPARE(text->getDefaultText(), QStringLiteral("Bacteria [25.00%]"));
        QCOMPARE(onText->getDefaultText(), QStringLiteral("Bacteria [25.00%]"));
    }

    void anchorPoint_data()
    {
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<QPointF>("expected");
        // The rectangle spans x 10 to 110 and y 20 to 70, so its centre is (60, 45). In both
        // directions 0 is the near edge, 1 the centre and 2 the far edge.
        QTest::newRow("left centre") << 0 << 1 << QPointF(10, 45);
        QTest::newRow("right bottom") << 2 << 2 << QPointF(110, 70);
        QTest::newRow("centre top") << 1 << 0 << QPointF(60, 20);
        // Values outside the enumerations give the origin, not a corner of the rectangle.
        QTest::newRow("out of range") << 3 << -1 << QPointF(0, 0);
    }

    void anchorPoint()
    {
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        QFETCH(QPointF, expected);
        QCOMPARE(AnchorItem::getAnchorPoint(QRectF(10, 20, 100, 50),
                     static_cast<AnchorItem::HorizontalAnchor>(horizontal),
                     static_cast<AnchorItem::VerticalAnchor>(vertical)),
            expected);
    }

    // A loop of parents would hang every walk up the tree; Qt's own refusal would warn, which
    // fails the test.
    void addChildRefusesItselfAndAncestors()
    {
        auto root = std::make_unique<wz::test::CountingSlice>();
        root->setRadiusOffset(30);
        root->setCount(1);
        auto* child = new wz::test::CountingSlice;
        child->setRadiusOffset(30);
        child->setCount(2);
        root->addChild(child);
        auto* grandchild = new wz::test::CountingSlice;
        grandchild->setCount(4);
        child->addChild(grandchild);
        // Taken after the tree is complete, so that a later difference can only come from the
        // refused calls.
        const int layouts = root->layouts;

        // The four refused cases are the item itself, an ancestor two levels up, the direct
        // parent, and null. Parents, the total of 1 + 2 + 4 = 7, radius and order must all stay,
        // and not even a layout may run.
        root->addChild(root.get());
        grandchild->addChild(root.get());
        grandchild->addChild(child);
        child->addChild(nullptr);

        QVERIFY(!root->parentItem());
        QCOMPARE(child->parentItem(), root.get());
        QCOMPARE(grandchild->parentItem(), child);
        QCOMPARE(root->getTotal(), 7);
        QCOMPARE(child->getRadius(), 30.0);
        QCOMPARE(child->getOrder(), 1);
        QCOMPARE(root->layouts, layouts);
    }

    void addChildDetachesFromFormerParentFirst()
    {
        auto first = std::make_unique<wz::graphics::PieChartItem>();
        first->setRadiusOffset(30);
        first->setCount(10);
        auto second = std::make_unique<wz::graphics::PieChartItem>();
        second->setRadiusOffset(50);
        second->setCount(10);
        auto* moved = new wz::graphics::PieChartItem;
        moved->setRadiusOffset(10);
        moved->setCount(5);
        first->addChild(moved);
        QCOMPARE(first->getTotal(), 15);

        // No removeFromParent comes before this call: addChild itself must take the slice out of
        // the first tree. Otherwise the first total would stay at 15. In the second tree the slice
        // gets 5 of 15, which is 120 degrees.
        second->addChild(moved);
        QCOMPARE(moved->parentItem(), second.get());
        QCOMPARE(first->getTotal(), 10);
        QCOMPARE(first->getAngle(), 360.0);
        QCOMPARE(second->getTotal(), 15);
        QCOMPARE(moved->getRadius(), 50.0);
        QCOMPARE(moved->getAngle(), 120.0);
        QVERIFY(first->childItems().isEmpty());
    }

    void areaRectCoversVisibleDescendants()
    {
        auto root = makeRing(0, 10, 360);
        auto* child = makeRing(0, 10, 360).release();
        root->addChild(child);
        auto* grandchild = makeRing(0, 50, 360).release();
        child->addChild(grandchild);
        // Both areas are expressed in the root's coordinates. The grandchild has to be mapped
        // through the child first, since its own rectangle is relative to the child.
        const QRectF childArea = child->mapRectToParent(child->boundingRect());
        const QRectF grandchildArea = child->mapRectToParent(
            child->boundingRect() | child->mapRectFromItem(grandchild, grandchild->boundingRect()));

        grandchild->setVisible(false);
        QCOMPARE(root->getAreaRect(), root->boundingRect() | childArea);
        grandchild->setVisible(true);
        QCOMPARE(root->getAreaRect(), root->boundingRect() | grandchildArea);
        // Hiding an item in Qt also hides everything below it, so the large grandchild drops out
        // of the area along with the child.
        child->setVisible(false);
        QCOMPARE(root->getAreaRect(), root->boundingRect());
    }

    void rotationConventionIsCounterClockwise()
    {
        RingItem ring;
        ring.setRot(30);
        // Qt turns clockwise for positive values, so the stored rotation has the opposite sign of
        // the one passed to setRot. The middle is then 30 + 60 / 2 = 60.
        QCOMPARE(ring.rotation(), -30.0);
        QCOMPARE(ring.getRot(), 30.0);
        ring.setAngle(60);
        QCOMPARE(ring.getMiddleRotation(), 60.0);
        QCOMPARE(ring.getPercentage(), 60.0 / 360 * 100);
    }
};

WZ_TEST_MAIN(BaseItemTest)
#include "tst_BaseItem.moc"
