/*
 * Checks the functions that turn an item's geometry into handle positions and a drag back into
 * geometry. A place function gives a handle's position as a length and a direction from the item's
 * origin, and the matching drag function writes such a position into the item. Apart from the
 * conversion test, the tests check the handle's place, drag it, check the item's value and ask for
 * the place again, with no scene or view taking part. Directions are in degrees, 0 to the right
 * and growing counterclockwise.
 */
#include "editor/HandlerGeometry.h"

#include "graphics/ArcBracketItem.h"
#include "graphics/ArcTextItem.h"
#include "graphics/LineItem.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/RectTextItem.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using wz::edit::HandlerPolar;
using wz::graphics::ArcBracketItem;
using wz::graphics::ArcTextItem;
using wz::graphics::LineItem;
using wz::graphics::PieChartTextItem;
using wz::graphics::RectTextItem;
using wz::test::near;

namespace {

bool near(double a, double b)
{
    // An absolute tolerance, so directions compare as plain numbers: 0 and 360 count as different,
    // and a row has to name the direction in the range the code gives.
    return std::abs(a - b) < 1e-9;
}

bool near(const HandlerPolar& a, const HandlerPolar& b)
{
    return near(a.length, b.length) && near(a.angle, b.angle);
}

QByteArray describe(const HandlerPolar& polar)
{
    return QByteArray::number(polar.length) + " at " + QByteArray::number(polar.angle);
}

// A braced HandlerPolar argument needs parentheses around it, or the preprocessor would split it
// at its comma. The arguments appear twice in the expansion, so they should be free of side
// effects.
#define COMPARE_POLAR(actual, expected)                                                            \
    QVERIFY2(near(actual, expected), describe(actual) + " instead of " + describe(expected))

// A ring slice that holds the items placed on it: outer radius 30, angle 60, so it offers
// its children the direction 30.
std::unique_ptr<PieChartTextItem> makeSlice()
{
    auto slice = std::make_unique<PieChartTextItem>();
    slice->setRadius(10);
    slice->setRadiusOffset(20);
    slice->setAngle(60);
    return slice;
}

// A bracket of radius 50, angle 40 and tips of 10, turned by 20.
void shapeBracket(ArcBracketItem& bracket)
{
    // The arc runs from 20 to 60 with its middle at 40, and the tips end at 50 - 10 = 40 from the
    // origin.
    bracket.setRadius(50);
    bracket.setAngle(40);
    bracket.setTipLength(10);
    bracket.setRot(20);
}

// The radius handle's calls on one item, whatever its class.
struct RadiusCase {
    // The closures hide the item's class, so one test body serves brackets and rings.
    std::function<HandlerPolar()> place;
    std::function<void(const HandlerPolar&)> drag;
    std::function<double()> radius;
    // Owns an item that has no parent; null for one on a slice, which the slice deletes with its
    // other children.
    std::shared_ptr<QGraphicsItem> topLevel;
};

template <class G> RadiusCase radiusCase(G* item, bool owned)
{
    return { [item] { return wz::edit::placeRadius(*item); },
        [item](const HandlerPolar& drag) { wz::edit::dragRadius(*item, drag); },
        [item] { return item->getRadiusFull(); },
        std::shared_ptr<QGraphicsItem>(owned ? item : nullptr) };
}

// A bracket or ring of the named kind; one placed on a slice goes on the given slice.
RadiusCase makeRadiusCase(const QString& kind, PieChartTextItem& slice)
{
    if (kind.contains(QLatin1String("bracket"))) {
        auto* bracket = new ArcBracketItem();
        const bool onSlice = kind == QLatin1String("bracket on a slice");
        if (onSlice) {
            slice.addChild(bracket);
            // Measured from the slice's outer radius: 30 + 15 = 45.
            bracket->setRadiusOffsetFromParent(15);
        } else {
            shapeBracket(*bracket);
        }
        return radiusCase(bracket, !onSlice);
    }
    auto* ring = new PieChartTextItem();
    const bool nested = kind == QLatin1String("nested ring");
    if (nested)
        slice.addChild(ring);
    // A nested ring begins at the slice's outer radius, so it reaches 30 + 20 = 50; a top-level
    // one reaches 40.
    ring->setRadiusOffset(nested ? 20 : 40);
    ring->setAngle(nested ? 90 : 120);
    return radiusCase(static_cast<wz::graphics::PieChartItem*>(ring), !nested);
}

} // namespace

// Needed for addColumn and QFETCH to carry the type, and placed outside the namespaces as the
// macro requires.
Q_DECLARE_METATYPE(HandlerPolar)

class TestHandlerGeometry : public QObject {
    Q_OBJECT

private slots:
    void polar_data();
    void polar();
    void rotation_data();
    void rotation();
    void rotationOffset_data();
    void rotationOffset();
    void angle_data();
    void angle();
    void radius_data();
    void radius();
    void tips_data();
    void tips();
    void radiusRotation_data();
    void radiusRotation();
    void lineEnd_data();
    void lineEnd();
};

void TestHandlerGeometry::polar_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<HandlerPolar>("polar");
    QTest::newRow("right") << QPointF(10, 0) << HandlerPolar { 10, 0 };
    // The y axis points down, so a point above the origin has a negative y and the direction 90.
    QTest::newRow("above") << QPointF(0, -10) << HandlerPolar { 10, 90 };
    QTest::newRow("left") << QPointF(-3, 0) << HandlerPolar { 3, 180 };
    QTest::newRow("below") << QPointF(0, 10) << HandlerPolar { 10, 270 };
    QTest::newRow("below right") << QPointF(5, 5) << HandlerPolar { std::sqrt(50.0), 315 };
    QTest::newRow("origin") << QPointF(0, 0) << HandlerPolar { 0, 0 };
}

// A handle placed at (L, A) reads back as a drag of distance L in direction A.
void TestHandlerGeometry::polar()
{
    QFETCH(QPointF, point);
    QFETCH(HandlerPolar, polar);
    COMPARE_POLAR(wz::edit::toPolar(point), polar);
    QVERIFY(near(wz::edit::toPoint(polar), point));
}

void TestHandlerGeometry::rotation_data()
{
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<double>("rotation");
    QTest::newRow("above the origin") << QPointF(0, -80) << 90.0;
    // Just 5 from the origin: the distance of the drag must not matter, as the handle returns to
    // the radius 40.
    QTest::newRow("below the origin") << QPointF(0, 5) << 270.0;
    QTest::newRow("below left") << QPointF(-10, 10) << 225.0;
    QTest::newRow("below right") << QPointF(10, 10) << 315.0;
    QTest::newRow("left") << QPointF(-10, 0) << 180.0;
}

void TestHandlerGeometry::rotation()
{
    QFETCH(QPointF, drag);
    QFETCH(double, rotation);
    PieChartTextItem ring;
    ring.setRadiusOffset(40);
    ring.setAngle(90);
    ring.setRot(15);
    COMPARE_POLAR(wz::edit::placeRotation(ring), (HandlerPolar { 40, 15 }));
    wz::edit::dragRotation(ring, wz::edit::toPolar(drag));
    QVERIFY(near(ring.getRot(), rotation));
    // QGraphicsItem counts rotation clockwise, hence the minus sign.
    QVERIFY(near(ring.rotation(), -rotation));
    COMPARE_POLAR(wz::edit::placeRotation(ring), (HandlerPolar { 40, rotation }));
}

void TestHandlerGeometry::rotationOffset_data()
{
    QTest::addColumn<bool>("onSlice");
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("rotation");
    QTest::newRow("top level, above") << false << QPointF(0, -30) << 90.0 << 90.0;
    QTest::newRow("top level, below") << false << QPointF(0, 30) << 270.0 << 270.0;
    // The slice's direction 30 is taken off: 90 - 30 = 60. To the right it is 0 - 30 = -30, which
    // stays negative and is not turned into 330.
    QTest::newRow("on a slice, above") << true << QPointF(0, -30) << 60.0 << 90.0;
    QTest::newRow("on a slice, right") << true << QPointF(30, 0) << -30.0 << 0.0;
}

void TestHandlerGeometry::rotationOffset()
{
    QFETCH(bool, onSlice);
    QFETCH(QPointF, drag);
    QFETCH(double, offset);
    QFETCH(double, rotation);
    const auto slice = makeSlice();
    auto* text = new RectTextItem();
    // Holds the text when it has no parent. On a slice it stays null, since the slice deletes its
    // child and a second owner would delete it again.
    std::unique_ptr<RectTextItem> topLevel(onSlice ? nullptr : text);
    if (onSlice)
        slice->addChild(text);
    // The handle sits at distance 30 in the text's direction, before the drag and after it.
    COMPARE_POLAR(wz::edit::placeRotationOffset(*text), (HandlerPolar { 30, text->getRot() }));
    wz::edit::dragRotationOffset(*text, wz::edit::toPolar(drag));
    QVERIFY(near(text->getRotationOffsetFromParent(), offset));
    QVERIFY(near(text->getRot(), rotation));
    COMPARE_POLAR(wz::edit::placeRotationOffset(*text), (HandlerPolar { 30, rotation }));
}

void TestHandlerGeometry::angle_data()
{
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<double>("angle");
    // The bracket itself is turned by 20, so straight above gives 90 - 20 = 70 and below gives 270
    // - 20 = 250.
    QTest::newRow("above") << QPointF(0, -50) << 70.0;
    QTest::newRow("left, off the radius") << QPointF(-10, 0) << 160.0;
    QTest::newRow("below") << QPointF(0, 50) << 250.0;
}

// The angle is counted from the bracket's own direction.
void TestHandlerGeometry::angle()
{
    QFETCH(QPointF, drag);
    QFETCH(double, angle);
    ArcBracketItem bracket;
    shapeBracket(bracket);
    COMPARE_POLAR(wz::edit::placeAngle(bracket), (HandlerPolar { 50, 60 }));
    // The direction counts and the distance does not: the handle goes back to the radius 50 even
    // after a drag to distance 10.
    wz::edit::dragAngle(bracket, wz::edit::toPolar(drag));
    QVERIFY(near(bracket.getAngle(), angle));
    COMPARE_POLAR(wz::edit::placeAngle(bracket), (HandlerPolar { 50, angle + 20 }));
}

void TestHandlerGeometry::radius_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<HandlerPolar>("placed");
    QTest::addColumn<HandlerPolar>("drag");
    QTest::addColumn<double>("radius");
    QTest::newRow("free bracket") << "free bracket" << HandlerPolar { 50, 40 }
                                  << HandlerPolar { 70, 100 } << 70.0;
    QTest::newRow("bracket on a slice")
        << "bracket on a slice" << HandlerPolar { 45, 30 } << HandlerPolar { 60, 10 } << 60.0;
    QTest::newRow("top-level ring")
        << "top-level ring" << HandlerPolar { 40, 60 } << HandlerPolar { 25, 300 } << 25.0;
    // The drag to 70 leaves the inner radius at 30, so the thickness becomes 40; the last row asks
    // for 10, less than the inner radius, and ends at 30 + 1 = 31.
    QTest::newRow("nested ring") << "nested ring" << HandlerPolar { 50, 45 }
                                 << HandlerPolar { 70, 90 } << 70.0;
    // A ring keeps a thickness of at least 1.
    QTest::newRow("nested ring, inside its parent")
        << "nested ring" << HandlerPolar { 50, 45 } << HandlerPolar { 10, 45 } << 31.0;
}

// The item takes the distance dragged to as its outer radius, and the handle snaps back onto
// the middle of the arc whatever the direction.
void TestHandlerGeometry::radius()
{
    QFETCH(QString, kind);
    QFETCH(HandlerPolar, placed);
    QFETCH(HandlerPolar, drag);
    QFETCH(double, radius);
    // The slice is declared first and so outlives the case, whose closures may point at one of its
    // children.
    const auto slice = makeSlice();
    const RadiusCase item = makeRadiusCase(kind, *slice);
    COMPARE_POLAR(item.place(), placed);
    item.drag(drag);
    QVERIFY(near(item.radius(), radius));
    COMPARE_POLAR(item.place(), (HandlerPolar { radius, placed.angle }));
}

void TestHandlerGeometry::tips_data()
{
    QTest::addColumn<bool>("endTip");
    QTest::addColumn<HandlerPolar>("drag");
    QTest::addColumn<double>("tipLength");
    // The tip length is 50 less the distance: 50 - 30 = 20, while 70 gives -20, a tip that points
    // outward. The direction 300 plays no part.
    QTest::newRow("start tip, inside") << false << HandlerPolar { 30, 20 } << 20.0;
    QTest::newRow("start tip, on the arc") << false << HandlerPolar { 50, 0 } << 0.0;
    QTest::newRow("start tip, beyond") << false << HandlerPolar { 70, 300 } << -20.0;
    QTest::newRow("end tip, inside") << true << HandlerPolar { 45, 60 } << 5.0;
    QTest::newRow("end tip, beyond") << true << HandlerPolar { 51, 100 } << -1.0;
}

// Both tips set the one tip length: the radius minus the distance dragged to.
void TestHandlerGeometry::tips()
{
    QFETCH(bool, endTip);
    QFETCH(HandlerPolar, drag);
    QFETCH(double, tipLength);
    ArcBracketItem bracket;
    shapeBracket(bracket);
    const auto place = endTip ? wz::edit::placeEndTip : wz::edit::placeStartTip;
    const double direction = endTip ? 60 : 20;
    COMPARE_POLAR(place(bracket), (HandlerPolar { 40, direction }));
    wz::edit::dragTip(bracket, drag);
    QVERIFY(near(bracket.getTipLength(), tipLength));
    // Taking the tip length off the radius gives back the distance dragged to, so the handle stays
    // at that distance while its direction snaps back to the end of the arc.
    COMPARE_POLAR(place(bracket), (HandlerPolar { drag.length, direction }));
}

void TestHandlerGeometry::radiusRotation_data()
{
    QTest::addColumn<bool>("onSlice");
    QTest::addColumn<QPointF>("drag");
    QTest::newRow("top level, above") << false << QPointF(0, -40);
    QTest::newRow("top level, below left") << false << QPointF(-20, 20);
    // A slice does not limit the direction: this drag lies at 0 and the next at 270, the latter
    // outside the slice's own 0 to 60.
    QTest::newRow("on a slice, outside it") << true << QPointF(50, 0);
    QTest::newRow("on a slice, below") << true << QPointF(0, 45);
}

// One drag sets the radius to the distance and the rotation to the direction.
void TestHandlerGeometry::radiusRotation()
{
    QFETCH(bool, onSlice);
    QFETCH(QPointF, drag);
    const auto slice = makeSlice();
    auto* text = new ArcTextItem();
    std::unique_ptr<ArcTextItem> topLevel(onSlice ? nullptr : text);
    if (onSlice)
        slice->addChild(text);
    // The offset counts from the slice's outer radius when there is one, giving 42, and from the
    // origin otherwise, giving 12.
    text->setRadiusOffsetFromParent(12);
    COMPARE_POLAR(
        wz::edit::placeRadiusRotation(*text), (HandlerPolar { text->getRadius(), text->getRot() }));
    const HandlerPolar polar = wz::edit::toPolar(drag);
    wz::edit::dragRadiusRotation(*text, polar);
    QVERIFY(near(text->getRadius(), polar.length));
    QVERIFY(near(text->getRot(), polar.angle));
    QVERIFY(near(wz::edit::toPoint(wz::edit::placeRadiusRotation(*text)), drag));
}

void TestHandlerGeometry::lineEnd_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("drag");
    QTest::newRow("unturned") << 0.0 << QPointF(20, 20) << QPointF(-5, 12);
    QTest::newRow("turned by 90") << 90.0 << QPointF(20, 0) << QPointF(0, 10);
    QTest::newRow("turned by 200") << 200.0 << QPointF(-3, 40) << QPointF(30, -1);
    QTest::newRow("onto the origin") << 45.0 << QPointF(10, 10) << QPointF(0, 0);
}

// The handle sits where the end point is shown; a drag puts the shown end point there.
void TestHandlerGeometry::lineEnd()
{
    QFETCH(double, rotation);
    QFETCH(QPointF, end);
    QFETCH(QPointF, drag);
    LineItem line;
    // A position other than the origin shows that the handle is placed relative to the line's
    // start.
    line.setPos(7, -3);
    line.setRot(rotation);
    line.setEndPoint(end);
    // getEndPoint is in the line's own turned coordinates. mapToParent turns it and adds the
    // position, which is taken off again: with a rotation of 90, the end (20, 0) shows at (0,
    // -20).
    const auto shown = [&line] { return line.mapToParent(line.getEndPoint()) - line.pos(); };
    QVERIFY(near(wz::edit::toPoint(wz::edit::placeLineEnd(line)), shown()));
    wz::edit::dragLineEnd(line, wz::edit::toPolar(drag));
    QVERIFY(near(shown(), drag));
    QVERIFY(near(wz::edit::toPoint(wz::edit::placeLineEnd(line)), drag));
}

WZ_TEST_MAIN(TestHandlerGeometry)
#include "tst_HandlerGeometry.moc"
