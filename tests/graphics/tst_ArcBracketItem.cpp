#include "graphics/ArcBracketItem.h"
#include "graphics/Geometry.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/Z.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using wz::graphics::ArcBracketItem;
using wz::test::near;

// Lets a list of points be a column of the pathElements table.
Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

// The points a path passes through: its moves, line ends and curve ends, control points left
// out.
QList<QPointF> corners(const QPainterPath& path)
{
    QList<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // QPainterPath stores a cubic curve as three elements: two control points, then the end.
        // Skipping two lands on the end: in the quarter bracket the first curve starts at index 2
        // and its end (0, -50) is at 4.
        if (element.isCurveTo())
            i += 2;
        result << QPointF(path.elementAt(i));
    }
    return result;
}

bool near(const QList<QPointF>& a, const QList<QPointF>& b)
{
    // Checked first, as the loop indexes both lists by the size of a.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // Qualified because this function's own name hides the point version inside this
        // namespace.
        if (!wz::test::near(a[i], b[i]))
            return false;
    }
    return true;
}

// Text for a failure message. Numbers are printed to six significant digits, so points that differ
// by less look the same here.
QByteArray describe(const QList<QPointF>& points)
{
    QByteArray text;
    for (const QPointF& p : points)
        text += QByteArray::number(p.x()) + "," + QByteArray::number(p.y()) + " ";
    return text;
}

} // namespace

class ArcBracketItemTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        ArcBracketItem bracket;
        QCOMPARE(bracket.getAngle(), 0.0);
        QCOMPARE(bracket.getRadius(), 0.0);
        QCOMPARE(bracket.getTipLength(), 10.0);
        QCOMPARE(bracket.getPen(), QPen());
        QCOMPARE(bracket.zValue(), wz::graphics::Z::ARCBRACKETITEM);
        QCOMPARE(bracket.parentItem(), nullptr);
    }

    void pathElements_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("tip");
        QTest::addColumn<QList<QPointF>>("points");
        // Tip in, arc out to the far end, tip in, back out and along the arc home.
        QTest::newRow("quarter") << 50.0 << 90.0 << 10.0
                                 << QList<QPointF> { { 40, 0 }, { 50, 0 }, { 0, -50 }, { 0, -40 },
                                        { 0, -50 }, { 50, 0 } };
        // A negative tip points outwards: 20 + 5 = 25. The half circle is built from two quarter
        // curves, so (0, -20) shows up on the way out and again on the way back.
        QTest::newRow("half with outward tips")
            << 20.0 << 180.0 << -5.0
            << QList<QPointF> { { 25, 0 }, { 20, 0 }, { 0, -20 }, { -20, 0 }, { -25, 0 },
                   { -20, 0 }, { 0, -20 }, { 20, 0 } };
        // A negative angle runs clockwise, which on the screen is towards positive y.
        QTest::newRow("clockwise quarter")
            << 50.0 << -90.0 << 10.0
            << QList<QPointF> { { 40, 0 }, { 50, 0 }, { 0, 50 }, { 0, 40 }, { 0, 50 }, { 50, 0 } };
    }

    void pathElements()
    {
        QFETCH(double, radius);
        QFETCH(double, angle);
        QFETCH(double, tip);
        QFETCH(QList<QPointF>, points);
        ArcBracketItem bracket;
        bracket.setRadius(radius);
        bracket.setAngle(angle);
        bracket.setTipLength(tip);
        const QPainterPath path = bracket.path();
        QVERIFY2(near(corners(path), points), describe(corners(path)).constData());
        // corners drops the element types, so the starting move is checked on its own.
        QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
        QCOMPARE(bracket.boundingRect(), wz::graphics::expanded(path.boundingRect(), 1));
    }

    void setters_data()
    {
        QTest::addColumn<int>("setter");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::newRow("negative radius") << 0 << -3.0 << 0.0;
        QTest::newRow("infinite radius refused") << 0 << HUGE_VAL << 7.0;
        QTest::newRow("negative tip length kept") << 1 << -4.0 << -4.0;
        QTest::newRow("NaN tip length refused") << 1 << std::nan("") << 10.0;
        QTest::newRow("negative angle kept") << 2 << -30.0 << -30.0;
        QTest::newRow("NaN angle refused") << 2 << std::nan("") << 45.0;
        QTest::newRow("two turns kept") << 2 << -720.0 << -720.0;
        QTest::newRow("beyond two turns folded") << 2 << 1e17 << 640.0;
        QTest::newRow("folded past one turn") << 2 << 820.0 << -620.0;
        QTest::newRow("largest angle folded") << 2 << std::numeric_limits<double>::max() << -592.0;
        QTest::newRow("negative offset without parent") << 3 << -4.0 << 0.0;
    }

    void setters()
    {
        QFETCH(int, setter);
        QFETCH(double, value);
        QFETCH(double, stored);
        ArcBracketItem bracket;
        bracket.setRadius(7);
        bracket.setAngle(45);
        switch (setter) {
        case 0:
            bracket.setRadius(value);
            QCOMPARE(bracket.getRadius(), stored);
            break;
        case 1:
            bracket.setTipLength(value);
            QCOMPARE(bracket.getTipLength(), stored);
            break;
        case 2:
            bracket.setAngle(value);
            QCOMPARE(bracket.getAngle(), stored);
            break;
        case 3:
            bracket.setRadiusOffsetFromParent(value);
            QCOMPARE(bracket.getRadius(), stored);
            break;
        }
        QVERIFY(wz::test::isFinite(bracket.path()));
        // Radius 7 and tips of at most 10: nothing may reach beyond that.
        QVERIFY(QRectF(-20, -20, 40, 40).contains(bracket.boundingRect()));
    }

    void offsetFromSlice_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("radius");
        QTest::newRow("outside") << 5.0 << 65.0;
        QTest::newRow("on the outer arc") << 0.0 << 60.0;
        QTest::newRow("negative becomes 0") << -4.0 << 60.0;
    }

    void offsetFromSlice()
    {
        QFETCH(double, offset);
        QFETCH(double, radius);
        wz::graphics::RingItem slice;
        slice.setRadius(30);
        slice.setRadiusOffset(30);
        slice.setAngle(120);
        // The slice owns the bracket once it is added and deletes it at the end of the test.
        auto* bracket = new ArcBracketItem;
        slice.addChild(bracket);
        bracket->setRadiusOffsetFromParent(offset);
        QCOMPARE(bracket->getRadius(), radius);
        // In the -4 row this expects 0, so the offset itself is raised to 0 and not just the
        // radius worked out from it.
        QCOMPARE(bracket->getRadiusOffsetFromParent(), radius - 60);
    }

    // A bracket on a laid-out chart takes the angle the layout gave its slice.
    void spansCountedSlice()
    {
        wz::graphics::PieChartTextItem root;
        root.setRadiusOffset(30);
        auto* slice = new wz::graphics::PieChartTextItem;
        slice->setRadiusOffset(30);
        slice->setCount(1);
        auto* other = new wz::graphics::PieChartTextItem;
        other->setCount(3);
        root.addChild(slice);
        root.addChild(other);
        auto* bracket = new ArcBracketItem;
        bracket->setAngle(10);
        slice->addChild(bracket);
        // The slice has 1 of 4 counts, a quarter of 360 degrees. The radius below is the root's 30
        // plus the slice's 30, with no offset from the bracket.
        QCOMPARE(bracket->getAngle(), 90.0);
        QCOMPARE(bracket->getRadius(), 60.0);
        // Changing the sibling lays the chart out again: 1 of 2 counts gives the slice 180
        // degrees, and the bracket must follow although its own slice was not touched.
        other->setCount(1);
        QCOMPARE(bracket->getAngle(), 180.0);
    }

    // The children of a bracket sit at the middle of its arc, turned to its middle direction.
    void offersArcMiddle()
    {
        ArcBracketItem bracket;
        bracket.setRadius(50);
        bracket.setAngle(90);
        QCOMPARE(bracket.getRotationForChild(), 45.0);
        QCOMPARE(bracket.getRadiusForChild(), 50.0);
        QVERIFY(near(bracket.getPositionForChild(),
            QPointF(50 * std::cos(M_PI / 4), -50 * std::sin(M_PI / 4))));
    }

    // The helper takes the item out of its scene again, so the unique_ptr stays the owner and the
    // same bracket can be used twice. The last check shows the new tip in the path: 50 - 20 = 30.
    void tipLengthAnnouncesOnlyChanges()
    {
        auto bracket = std::make_unique<ArcBracketItem>();
        bracket->setRadius(50);
        bracket->setAngle(90);
        QVERIFY(wz::test::sceneReportsChange(bracket.get(), [&] { bracket->setTipLength(20); }));
        QVERIFY(!wz::test::sceneReportsChange(bracket.get(), [&] { bracket->setTipLength(20); }));
        QCOMPARE(corners(bracket->path()).first(), QPointF(30, 0));
    }

    // A painter that still holds another item's brush must not fill the bracket: it is drawn
    // in its black pen alone, and with no brush.
    void drawnWithoutFill()
    {
        ArcBracketItem bracket;
        bracket.setRadius(50);
        bracket.setAngle(90);
        bracket.setPen(QPen(Qt::black, 3));
        const QImage image = wz::test::paintAlone(bracket, QBrush(Qt::red));
        // The middle of the arc, 50 * cos 45 = 35.36. Without this check a blank image would pass
        // the grey test.
        QVERIFY(!wz::test::isWhite(wz::test::pixelAt(image, QPointF(35.36, -35.36))));
        QVERIFY(wz::test::isGrey(image));
        // The path runs back over itself and encloses no area, so the brush is checked directly as
        // well as the pixels.
        QCOMPARE(wz::test::brushAfterPaint(bracket, QBrush(Qt::red)).style(), Qt::NoBrush);
    }
};

// The .moc include below needs the complete class above it.
WZ_TEST_MAIN(ArcBracketItemTest)
#include "tst_ArcBracketItem.moc"
