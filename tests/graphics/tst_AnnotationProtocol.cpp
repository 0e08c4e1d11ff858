/*
 * Checks how annotation items take angle, radius, rotation and position from the item they hang on
 * while keeping their own share as an offset. Two table-driven tests take their rows through the
 * same three stages, one reading a number from the child, the other a point. The tables hold
 * functions instead of items: two factories make the pair, a change acts on the parent, and an
 * observer reads the child. Two more tests cover a bracket that goes straight from one slice to
 * another and an attach that would close a loop.
 */
#include "graphics/ArcBracketItem.h"
#include "graphics/ArcTextItem.h"
#include "graphics/LineItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/RingItem.h"
#include "graphics/SubSpaceItem.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using wz::graphics::ArcBracketItem;
using wz::graphics::ArcTextItem;
using wz::graphics::BaseItem;
using wz::graphics::LineItem;
using wz::graphics::RectTextItem;
using wz::graphics::RingItem;
using wz::graphics::SubSpaceItem;

// Each case builds a parent and a child with its own offset, attaches the child, changes the
// parent, and detaches the child again.
using MakeItem = std::function<BaseItem*()>;
using ChangeParent = std::function<void(BaseItem*)>;
using ObserveValue = std::function<double(BaseItem*)>;
using ObservePoint = std::function<QPointF(BaseItem*)>;
// QTest stores table cells by meta type, so the function types are declared to it, at global
// scope. A cell's type must match its column exactly, which is why rows wrap plain functions, as
// in ObserveValue(angleOf), and write 120.0 instead of 120.
Q_DECLARE_METATYPE(MakeItem)
Q_DECLARE_METATYPE(ChangeParent)
Q_DECLARE_METATYPE(ObserveValue)
Q_DECLARE_METATYPE(ObservePoint)

namespace {

// Null when the item is not a T. The callers use the result unchecked, so a row must pair its
// change and its observer with items of the type they ask for.
template <class T> T* as(BaseItem* item)
{
    return dynamic_cast<T*>(item);
}

// Inner radius 30, thickness 30: outer radius 60.
MakeItem slice(double angle)
{
    // The lambda copies the number and builds the item when called, so filling a table creates no
    // items and each run gets a fresh one, which the caller owns.
    return [angle] {
        auto* ring = new RingItem;
        ring->setRadius(30);
        ring->setRadiusOffset(30);
        ring->setAngle(angle);
        return ring;
    };
}

MakeItem bracket(double angle, double radius)
{
    // The radius set here, before there is a parent, later counts as the offset: 5 on a slice of
    // outer radius 60 gives 65.
    return [angle, radius] {
        auto* item = new ArcBracketItem;
        item->setAngle(angle);
        item->setRadius(radius);
        return item;
    };
}

MakeItem arcText(double radius, double rotation)
{
    // Radius and rotation both become offsets on attaching. With 20 and 10 on a slice of outer
    // radius 60 and angle 90, the text ends up at radius 80 and rotation 45 + 10 = 55.
    return [radius, rotation] {
        auto* item = new ArcTextItem;
        item->setText(QStringLiteral("label"));
        item->setRadius(radius);
        item->setRot(rotation);
        return item;
    };
}

template <class T> MakeItem placed(QPointF position, double rotation)
{
    return [position, rotation] {
        auto* item = new T;
        item->setPos(position);
        item->setRot(rotation);
        return item;
    };
}

MakeItem line(QPointF position, QPointF end)
{
    // Children of a line are carried by its end point: a child with offset (1, 2) on end point
    // (20, 20) lands at (21, 22).
    return [position, end] {
        auto* item = new LineItem;
        item->setPos(position);
        item->setEndPoint(end);
        return item;
    };
}

double angleOf(BaseItem* item)
{
    return as<ArcBracketItem>(item)->getAngle();
}

// Goes through RadiusItem so that brackets and arc texts can share the observer.
double radiusOf(BaseItem* item)
{
    return as<wz::graphics::RadiusItem>(item)->getRadius();
}

double radiusOffsetOf(BaseItem* item)
{
    return as<wz::graphics::RadiusChildItem>(item)->getRadiusOffsetFromParent();
}

// The total rotation, the parent's share included; rotationOffsetOf gives what remains without it,
// 10 of 55 for a text on a 90 degree slice.
double rotationOf(BaseItem* item)
{
    return item->getRot();
}

double rotationOffsetOf(BaseItem* item)
{
    return as<wz::graphics::RotationChildItem>(item)->getRotationOffsetFromParent();
}

QPointF positionOf(BaseItem* item)
{
    return item->pos();
}

QPointF positionOffsetOf(BaseItem* item)
{
    return as<wz::graphics::PositionChildItem>(item)->getPositionOffsetFromParent();
}

// The tolerance is absolute because some expected coordinates are 0 and others come from cos and
// sin, where adding and taking back a share can leave a rounding error.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// The middle of an arc of the given radius and angle.
QPointF arcMiddle(double radius, double angle)
{
    // Half the angle, in radians for cos and sin. Angles run counter-clockwise while y grows
    // downwards, hence the minus below: radius 60 and angle 90 give about (42.43, -42.43).
    const double half = angle / 2 * M_PI / 180;
    return QPointF(radius * std::cos(half), -radius * std::sin(half));
}

} // namespace

class AnnotationProtocolTest : public QObject {
    Q_OBJECT

private slots:
    void followsParentValue_data()
    {
        QTest::addColumn<MakeItem>("makeParent");
        QTest::addColumn<MakeItem>("makeChild");
        QTest::addColumn<ChangeParent>("change");
        QTest::addColumn<ObserveValue>("observe");
        // What observe must return after attaching, after the change and after detaching.
        QTest::addColumn<double>("attached");
        QTest::addColumn<double>("changed");
        QTest::addColumn<double>("detached");

        // Moves the slice's middle direction to 75. A bracket that spans the slice keeps no angle
        // of its own, so once detached it is left with 0, not with the 20 it was made with.
        const ChangeParent sliceAngle150 = [](BaseItem* p) { as<RingItem>(p)->setAngle(150); };
        const ChangeParent sliceThickness40
            = [](BaseItem* p) { as<RingItem>(p)->setRadiusOffset(40); };
        const ChangeParent bracketAngle100
            = [](BaseItem* p) { as<ArcBracketItem>(p)->setAngle(100); };
        const ChangeParent radius90
            = [](BaseItem* p) { as<wz::graphics::RadiusItem>(p)->setRadius(90); };

        // A bracket on a slice starts by spanning it, whatever angle it had.
        QTest::newRow("bracket angle follows slice angle")
            << slice(120) << bracket(20, 5) << sliceAngle150 << ObserveValue(angleOf) << 120.0
            << 150.0 << 0.0;
        // The outer radius goes from 30 + 30 = 60 to 30 + 40 = 70, and the bracket's 5 comes on
        // top.
        QTest::newRow("bracket radius follows slice outer radius")
            << slice(120) << bracket(20, 5) << sliceThickness40 << ObserveValue(radiusOf) << 65.0
            << 75.0 << 5.0;
        QTest::newRow("bracket keeps its radius offset")
            << slice(120) << bracket(20, 5) << sliceThickness40 << ObserveValue(radiusOffsetOf)
            << 5.0 << 5.0 << 5.0;
        // Only a slice offers an angle: a bracket on a bracket keeps its own.
        QTest::newRow("bracket on bracket keeps its angle")
            << bracket(60, 50) << bracket(20, 5) << bracketAngle100 << ObserveValue(angleOf) << 20.0
            << 20.0 << 20.0;
        // A bracket hands on its own radius: 50 + 5 = 55, then 90 + 5 = 95.
        QTest::newRow("bracket on bracket follows its radius")
            << bracket(60, 50) << bracket(20, 5) << radius90 << ObserveValue(radiusOf) << 55.0
            << 95.0 << 5.0;
        QTest::newRow("arc text radius follows slice outer radius")
            << slice(90) << arcText(20, 10) << sliceThickness40 << ObserveValue(radiusOf) << 80.0
            << 90.0 << 20.0;
        // The slice's share is half its angle: 45 + 10 = 55, then 75 + 10 = 85.
        QTest::newRow("arc text turns with slice middle")
            << slice(90) << arcText(20, 10) << sliceAngle150 << ObserveValue(rotationOf) << 55.0
            << 85.0 << 10.0;
        QTest::newRow("arc text keeps its rotation offset")
            << slice(90) << arcText(20, 10) << sliceAngle150 << ObserveValue(rotationOffsetOf)
            << 10.0 << 10.0 << 10.0;
        QTest::newRow("arc text turns with bracket middle")
            << bracket(60, 50) << arcText(20, 10) << bracketAngle100 << ObserveValue(rotationOf)
            << 40.0 << 60.0 << 10.0;
        QTest::newRow("arc text radius follows bracket radius")
            << bracket(60, 50) << arcText(20, 10) << radius90 << ObserveValue(radiusOf) << 70.0
            << 110.0 << 20.0;
        QTest::newRow("arc text radius follows arc text radius")
            << arcText(50, 0) << arcText(20, 10) << radius90 << ObserveValue(radiusOf) << 70.0
            << 110.0 << 20.0;
        // An arc text offers no rotation: a text on it keeps its own.
        QTest::newRow("arc text on arc text keeps its rotation")
            << arcText(50, 30) << arcText(20, 10) << radius90 << ObserveValue(rotationOf) << 10.0
            << 10.0 << 10.0;
        QTest::newRow("rect text turns with slice middle")
            << slice(90) << placed<RectTextItem>(QPointF(), 10) << sliceAngle150
            << ObserveValue(rotationOf) << 55.0 << 85.0 << 10.0;
        // A negative offset is kept as well: 30 - 5 = 25, then 50 - 5 = 45.
        QTest::newRow("line turns with bracket middle")
            << bracket(60, 50) << placed<LineItem>(QPointF(), -5) << bracketAngle100
            << ObserveValue(rotationOf) << 25.0 << 45.0 << -5.0;
        QTest::newRow("subspace turns with slice middle")
            << slice(90) << placed<SubSpaceItem>(QPointF(), 0) << sliceAngle150
            << ObserveValue(rotationOf) << 45.0 << 75.0 << 0.0;
    }

    void followsParentValue()
    {
        QFETCH(MakeItem, makeParent);
        QFETCH(MakeItem, makeChild);
        QFETCH(ChangeParent, change);
        QFETCH(ObserveValue, observe);
        QFETCH(double, attached);
        QFETCH(double, changed);
        QFETCH(double, detached);

        // The child is declared last so that it is destroyed first and leaves its parent. The
        // other way round, a check failing while it is attached would let the parent delete it and
        // the pointer delete it again.
        std::unique_ptr<BaseItem> parent(makeParent());
        std::unique_ptr<BaseItem> child(makeChild());
        parent->addChild(child.get());
        // QVERIFY with ==, since QCOMPARE wants both sides to have one type and parentItem returns
        // a QGraphicsItem pointer.
        QVERIFY(child->parentItem() == parent.get());
        QCOMPARE(observe(child.get()), attached);
        change(parent.get());
        QCOMPARE(observe(child.get()), changed);
        // Detaching must take off the parent's present share, not the one added on attaching: 85 -
        // 75 = 10, whereas 85 - 45 would leave 40.
        child->removeFromParent();
        QCOMPARE(child->parentItem(), nullptr);
        QCOMPARE(observe(child.get()), detached);
    }

    void followsParentPosition_data()
    {
        QTest::addColumn<MakeItem>("makeParent");
        QTest::addColumn<MakeItem>("makeChild");
        QTest::addColumn<ChangeParent>("change");
        QTest::addColumn<ObservePoint>("observe");
        QTest::addColumn<QPointF>("attached");
        QTest::addColumn<QPointF>("changed");
        QTest::addColumn<QPointF>("detached");

        const ChangeParent endPoint5020
            = [](BaseItem* p) { as<LineItem>(p)->setEndPoint(QPointF(50, 20)); };
        const ChangeParent sliceAngle150 = [](BaseItem* p) { as<RingItem>(p)->setAngle(150); };
        const ChangeParent bracketRadius80
            = [](BaseItem* p) { as<ArcBracketItem>(p)->setRadius(80); };
        const ChangeParent bracketAngle100
            = [](BaseItem* p) { as<ArcBracketItem>(p)->setAngle(100); };
        const ObservePoint position = positionOf;

        QTest::newRow("line end carries rect text")
            << line(QPointF(), QPointF(20, 20)) << placed<RectTextItem>(QPointF(), 0)
            << endPoint5020 << position << QPointF(20, 20) << QPointF(50, 20) << QPointF();
        QTest::newRow("rect text keeps its offset from the line end")
            << line(QPointF(), QPointF(20, 20)) << placed<RectTextItem>(QPointF(3, -4), 0)
            << endPoint5020 << ObservePoint(positionOffsetOf) << QPointF(3, -4) << QPointF(3, -4)
            << QPointF(3, -4);
        QTest::newRow("line end carries line")
            << line(QPointF(), QPointF(20, 20)) << line(QPointF(1, 2), QPointF(5, 5))
            << endPoint5020 << position << QPointF(21, 22) << QPointF(51, 22) << QPointF(1, 2);
        QTest::newRow("line end carries subspace")
            << line(QPointF(), QPointF(20, 20)) << placed<SubSpaceItem>(QPointF(), 0)
            << endPoint5020 << position << QPointF(20, 20) << QPointF(50, 20) << QPointF();
        // The line's own (5, 5) is added to the arc middle, which goes from about (42.43, -42.43)
        // to (15.53, -57.96).
        QTest::newRow("line follows slice outer arc middle")
            << slice(90) << line(QPointF(5, 5), QPointF(20, 20)) << sliceAngle150 << position
            << arcMiddle(60, 90) + QPointF(5, 5) << arcMiddle(60, 150) + QPointF(5, 5)
            << QPointF(5, 5);
        QTest::newRow("rect text follows bracket radius")
            << bracket(90, 50) << placed<RectTextItem>(QPointF(), 0) << bracketRadius80 << position
            << arcMiddle(50, 90) << arcMiddle(80, 90) << QPointF();
        // Here the radius stays at 50 and the middle direction turns from 45 to 50 degrees, so the
        // subspace moves along the circle.
        QTest::newRow("subspace follows bracket angle")
            << bracket(90, 50) << placed<SubSpaceItem>(QPointF(-1, 0), 0) << bracketAngle100
            << position << arcMiddle(50, 90) + QPointF(-1, 0) << arcMiddle(50, 100) + QPointF(-1, 0)
            << QPointF(-1, 0);
        // Inner radius 20, thickness 30: the outer arc's middle lies at (40, -30).
        const MakeItem sliceMiddle4030 = [] {
            // Half the angle is atan2(30, 40), with cosine 0.8 and sine 0.6; times the outer
            // radius 50 this gives 40 and 30.
            auto* ring = new RingItem;
            ring->setRadius(20);
            ring->setRadiusOffset(30);
            ring->setAngle(2 * std::atan2(30.0, 40.0) * 180 / M_PI);
            return ring;
        };
        // The change does nothing, so the row compares attaching and detaching alone.
        QTest::newRow("line detached from slice moves back by the arc middle")
            << sliceMiddle4030 << line(QPointF(), QPointF(20, 20)) << ChangeParent([](BaseItem*) {})
            << position << QPointF(40, -30) << QPointF(40, -30) << QPointF();
    }

    void followsParentPosition()
    {
        QFETCH(MakeItem, makeParent);
        QFETCH(MakeItem, makeChild);
        QFETCH(ChangeParent, change);
        QFETCH(ObservePoint, observe);
        QFETCH(QPointF, attached);
        QFETCH(QPointF, changed);
        QFETCH(QPointF, detached);

        std::unique_ptr<BaseItem> parent(makeParent());
        std::unique_ptr<BaseItem> child(makeChild());
        parent->addChild(child.get());
        // The message names the stage, which the failed expression alone would not make plain.
        QVERIFY2(near(observe(child.get()), attached), "attached");
        change(parent.get());
        QVERIFY2(near(observe(child.get()), changed), "changed");
        child->removeFromParent();
        QVERIFY2(near(observe(child.get()), detached), "detached");
    }

    // A bracket moved to another slice spans its new slice.
    void bracketMovedToAnotherSliceSpansIt()
    {
        std::unique_ptr<BaseItem> first(slice(120)());
        std::unique_ptr<BaseItem> second(slice(45)());
        std::unique_ptr<BaseItem> item(bracket(10, 5)());
        first->addChild(item.get());
        // There is no removeFromParent before this, so addChild itself has to take the bracket off
        // the first slice.
        second->addChild(item.get());
        QVERIFY(item->parentItem() == second.get());
        QCOMPARE(angleOf(item.get()), 45.0);
        // Both slices have outer radius 60. Had the first one's share not been taken off, the
        // radius would be 65 + 60 = 125.
        QCOMPARE(radiusOf(item.get()), 65.0);
    }

    // A refused attach must not run the slice's own step either.
    void refusedBracketKeepsItsAngle()
    {
        std::unique_ptr<BaseItem> item(bracket(10, 5)());
        auto* ring = as<RingItem>(slice(120)());
        // With the slice already below the bracket, the next call would make each the other's
        // ancestor. The bracket owns the slice from here on, so the raw pointer needs no delete.
        item->addChild(ring);
        ring->addChild(item.get());
        QCOMPARE(item->parentItem(), nullptr);
        QVERIFY(ring->parentItem() == item.get());
        QCOMPARE(angleOf(item.get()), 10.0);
    }
};

// The .moc include has to come after the class, because Q_OBJECT is used in a .cpp file.
WZ_TEST_MAIN(AnnotationProtocolTest)
#include "tst_AnnotationProtocol.moc"
