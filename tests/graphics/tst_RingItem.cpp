#include "graphics/DynamicListCast.h"
#include "graphics/Geometry.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/Z.h"
#include "tests/graphics/ProbeItems.h"
#include "tests/support/WidgetTestMain.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <cmath>
#include <memory>

using wz::graphics::PieChartItem;
using wz::graphics::PieChartTextItem;
using wz::graphics::RingItem;

Q_DECLARE_METATYPE(QPainterPath)

namespace {

// The tolerance absorbs the rounding that sine and cosine leave, such as a tiny x where 0 is
// expected. A NaN coordinate makes the comparison false, so it never counts as near.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Looks at the stored path elements, which include the control points of curves, not at every
// point the outline passes through.
bool pathHasPoint(const QPainterPath& path, QPointF point)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        if (near(path.elementAt(i), point))
            return true;
    }
    return false;
}

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool finite(QRectF r)
{
    // Two corners cover all four numbers: the bottom right adds width and height to the top left,
    // so an infinite or NaN size shows up there.
    return finite(r.topLeft()) && finite(r.bottomRight());
}

bool finitePath(const QPainterPath& path)
{
    // An empty path has no elements and passes.
    for (int i = 0; i < path.elementCount(); ++i) {
        if (!finite(QPointF(path.elementAt(i))))
            return false;
    }
    return true;
}

// The parent takes the slice over, so callers keep the returned pointer only to inspect or change
// it. A slice that is taken out of the tree again has to be deleted by the test.
PieChartTextItem* addSlice(PieChartItem* parent, qint64 count)
{
    auto* slice = new PieChartTextItem;
    slice->setRadiusOffset(30);
    slice->setCount(count);
    slice->setText(wz::graphics::DrawableText(QStringLiteral("taxon")));
    parent->addChild(slice);
    return slice;
}

// Every number a slice hands to paths, properties, files or its children.
void verifyFiniteGeometry(const PieChartTextItem* slice)
{
    // A failing QVERIFY leaves only the current call. In the recursion the caller goes on with the
    // next child, but the test is still recorded as failed.
    QVERIFY(std::isfinite(slice->getAngle()));
    QVERIFY(std::isfinite(slice->getRot()));
    QVERIFY(std::isfinite(slice->getPercentage()));
    QVERIFY(std::isfinite(slice->getRadius()));
    QVERIFY(finite(slice->getPositionForChild()));
    QVERIFY(finite(slice->getLabelRect()));
    QVERIFY(finite(slice->getLabelCenter()));
    QVERIFY(finite(slice->boundingRect()));
    QVERIFY(finitePath(slice->path()));
    QVERIFY(finitePath(slice->shape()));
    QVERIFY(!slice->getDefaultText().contains(QStringLiteral("nan")));
    for (const auto* child : wz::dynamicListCast<PieChartTextItem>(slice->childItems()))
        verifyFiniteGeometry(child);
}

// Calls paint() directly, without a scene, so the test decides what the painter holds beforehand
// and which rectangle counts as exposed. The item's origin lands on pixel (50, 50).
QImage paintAlone(QGraphicsItem& item, const QBrush& painterBrush,
    const QRectF& exposed = QRectF(-50, -50, 100, 100), double rotation = 0, bool clipFirst = false)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the tests read white as not painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before rotating keeps the item's origin in the middle of the image, whatever the
    // rotation.
    painter.translate(50, 50);
    painter.rotate(rotation);
    painter.setBrush(painterBrush);
    // The clip is set after the transformations, so it turns with the item and means the same
    // rectangle as the exposed one.
    if (clipFirst)
        painter.setClipRect(exposed);
    QStyleOptionGraphicsItem option;
    option.exposedRect = exposed;
    item.paint(&painter, &option, nullptr);
    return image;
}

int countNonWhite(const QImage& image, const QRect& area)
{
    int count = 0;
    // The bottom and right of a QRect are the last row and column inside it, hence the inclusive
    // bounds: QRect(61, 0, 39, 100) covers columns 61 to 99.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    }
    return count;
}

} // namespace

class RingItemTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        RingItem ring;
        QCOMPARE(ring.getAngle(), 0.0);
        QCOMPARE(ring.getRadius(), 0.0);
        QCOMPARE(ring.getRadiusOffset(), 0.0);
        QCOMPARE(ring.getOrder(), 1);
        QCOMPARE(ring.zValue(), wz::graphics::Z::RINGITEM);
        QCOMPARE(ring.getBrush(), QBrush(Qt::red));
        QCOMPARE(ring.getPen(), QPen());
        PieChartItem slice;
        QVERIFY(slice.flags() & QGraphicsItem::ItemStacksBehindParent);
    }

    void diskAndRingPaths_data()
    {
        QTest::addColumn<double>("inner");
        QTest::addColumn<double>("inside");
        QTest::addColumn<double>("outside");
        // The disk reaches from 0 to 30, so 30.5 is just outside. The ring reaches from 5 to 35,
        // so 20 is in the band and 3 is in the hole.
        QTest::newRow("disk") << 0.0 << 0.0 << 30.5;
        QTest::newRow("ring") << 5.0 << 20.0 << 3.0;
    }

    void diskAndRingPaths()
    {
        QFETCH(double, inner);
        QFETCH(double, inside);
        QFETCH(double, outside);
        RingItem ring;
        ring.setRadius(inner);
        ring.setRadiusOffset(30);
        ring.setAngle(360);
        const QPainterPath path = ring.path();
        // The outer radius is the inner one plus the thickness: for the ring 5 + 30 = 35, a square
        // from -35 with side 70.
        QCOMPARE(path.boundingRect(),
            QRectF(-inner - 30, -inner - 30, 2 * (inner + 30), 2 * (inner + 30)));
        QVERIFY(path.contains(QPointF(inside, 0.1)));
        QVERIFY(!path.contains(QPointF(outside, 0.1)));
    }

    void sectorPath()
    {
        RingItem ring;
        ring.setRadius(30);
        ring.setRadiusOffset(10);
        ring.setAngle(90);
        const QPainterPath path = ring.path();
        // The outline starts on the outer arc at angle 0. The next three checks find the remaining
        // corners of the quarter ring between radius 30 and 40.
        QVERIFY(near(path.elementAt(0), QPointF(40, 0)));
        QVERIFY(pathHasPoint(path, QPointF(0, -40)));
        QVERIFY(pathHasPoint(path, QPointF(0, -30)));
        QVERIFY(pathHasPoint(path, QPointF(30, 0)));
        // Here (24.7, -24.7) lies about 34.9 from the centre at 45 degrees, inside the band. (17,
        // -17) is only about 24 away, in the hole, and the last point has the right distance but
        // sits at 135 degrees, beyond the sector.
        QVERIFY(path.contains(QPointF(24.7, -24.7)));
        QVERIFY(!path.contains(QPointF(17, -17)));
        QVERIFY(!path.contains(QPointF(-24.7, -24.7)));
    }

    void settersClamp_data()
    {
        QTest::addColumn<int>("setter");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::newRow("thickness below 1") << 0 << 0.5 << 1.0;
        QTest::newRow("negative thickness from parent") << 1 << -3.0 << 1.0;
        QTest::newRow("negative radius") << 2 << -5.0 << 0.0;
        QTest::newRow("negative order") << 3 << -2.0 << 0.0;
        // Values out of range are moved to the nearest limit, while values that are not finite
        // leave the old one in place. The 45 and 7 expected in these rows are what the test sets
        // before.
        QTest::newRow("NaN angle refused") << 4 << std::nan("") << 45.0;
        QTest::newRow("infinite radius refused") << 2 << HUGE_VAL << 7.0;
    }

    void settersClamp()
    {
        QFETCH(int, setter);
        QFETCH(double, value);
        QFETCH(double, stored);
        RingItem ring;
        ring.setRadius(7);
        ring.setAngle(45);
        switch (setter) {
        case 0:
            ring.setRadiusOffset(value);
            QCOMPARE(ring.getRadiusOffset(), stored);
            break;
        case 1:
            ring.setRadiusOffsetFromParent(value);
            QCOMPARE(ring.getRadiusOffsetFromParent(), stored);
            break;
        case 2:
            ring.setRadius(value);
            QCOMPARE(ring.getRadius(), stored);
            break;
        case 3:
            ring.setOrder(int(value));
            QCOMPARE(double(ring.getOrder()), stored);
            break;
        case 4:
            ring.setAngle(value);
            QCOMPARE(ring.getAngle(), stored);
            break;
        }
    }

    void boundsFollowEveryChange()
    {
        PieChartItem parent;
        parent.setRadiusOffset(20);
        auto* slice = new PieChartItem;
        slice->setRadiusOffset(10);
        slice->setAngle(30);
        parent.addChild(slice);
        // Recomputes the bounds from the current path and pen at each call. A boundingRect() that
        // lagged behind a setter would differ from it.
        auto expectedBounds = [slice] {
            return wz::graphics::expanded(slice->path().boundingRect(), slice->getPen().width());
        };
        QCOMPARE(slice->boundingRect(), expectedBounds());
        slice->setAngle(200);
        QCOMPARE(slice->boundingRect(), expectedBounds());
        // The slice itself is not touched here: a thicker parent pushes it outwards, so its bounds
        // have to follow a change made one level up.
        parent.setRadiusOffset(35);
        QCOMPARE(slice->boundingRect(), expectedBounds());
        slice->setRadiusOffset(3);
        QCOMPARE(slice->boundingRect(), expectedBounds());
        QPen wide;
        wide.setWidth(8);
        slice->setPen(wide);
        QCOMPARE(slice->boundingRect(), expectedBounds());
    }

    void offeredValues()
    {
        RingItem ring;
        ring.setRadius(30);
        ring.setRadiusOffset(10);
        ring.setAngle(180);
        // A child starts where this ring ends, 30 + 10 = 40. It is turned to the middle of the
        // sector, 180 / 2 = 90 degrees, which puts its position straight up at (0, -40).
        QCOMPARE(ring.getRadiusFull(), 40.0);
        QCOMPARE(ring.getRadiusForChild(), 40.0);
        QCOMPARE(ring.getRotationForChild(), 90.0);
        QVERIFY(near(ring.getPositionForChild(), QPointF(0, -40)));
    }

    void layoutByCountAndOrder()
    {
        PieChartItem root;
        root.setRadiusOffset(30);
        auto* quarter = addSlice(&root, 10);
        auto* big = addSlice(&root, 10);
        auto* first = addSlice(big, 10);
        auto* second = addSlice(big, 10);
        // A total includes the item's own count and all descendants: big has 10 + 10 + 10 = 30,
        // and with the 10 of quarter the root has 40. That gives quarter 10 / 40 of 360, or 90
        // degrees, and big 270.
        QCOMPARE(root.getTotal(), 40);
        QCOMPARE(root.getAngle(), 360.0);
        QCOMPARE(quarter->getPercentage(), 25.0);
        QCOMPARE(quarter->getAngle(), 90.0);
        QCOMPARE(big->getAngle(), 270.0);
        QCOMPARE(big->getRot(), 90.0);
        // Rotation counts from the start of the parent: big starts at 90 within the root, yet its
        // first child starts at 0. The two children take 90 degrees each and end at 180, which
        // leaves the last 90 of big for its own count.
        QCOMPARE(first->getRot(), 0.0);
        QCOMPARE(second->getRot() + second->getAngle(), 180.0);

        // With order 1 big comes first, so quarter starts only after its 270 degrees.
        big->setOrder(1);
        QCOMPARE(big->getRot(), 0.0);
        QCOMPARE(quarter->getRot(), 270.0);
    }

    void thicknessChangeMovesDescendantsOut()
    {
        PieChartItem root;
        root.setRadiusOffset(30);
        auto* child = addSlice(&root, 1);
        auto* grandchild = addSlice(child, 1);
        auto* leaf = addSlice(grandchild, 1);
        // Each level adds its thickness of 30, so the leaf starts at 30 + 30 + 30 = 90. Ten more
        // on the root must reach all three levels below, not just the direct child.
        QCOMPARE(leaf->getRadius(), 90.0);
        root.setRadiusOffset(40);
        QCOMPARE(child->getRadius(), 40.0);
        QCOMPARE(grandchild->getRadius(), 70.0);
        QCOMPARE(leaf->getRadius(), 100.0);
        QCOMPARE(leaf->getRadiusFull(), 130.0);
    }

    void labelRectAndRadius()
    {
        PieChartItem parent;
        parent.setRadius(10);
        parent.setRadiusOffset(20);
        auto* slice = new PieChartItem;
        slice->setRadiusOffset(20);
        parent.addChild(slice);
        slice->setAngle(90);
        // The slice starts at 10 + 20 = 30 and the label runs along the middle of its band, 30 +
        // 20 / 2 = 40. The width is the arc length there, a quarter turn times 40, and the height
        // is the thickness.
        QCOMPARE(slice->getLabelRadius(), 40.0);
        const QRectF label = slice->getLabelRect();
        QCOMPARE(label.width(), 3.141592653589793 / 2 * 40);
        QCOMPARE(label.height(), 20.0);

        // Without a parent the item's own radius does not count: half of the thickness of 20 gives
        // 10, although the radius is 50.
        PieChartItem lonely;
        lonely.setRadius(50);
        lonely.setRadiusOffset(20);
        QCOMPARE(lonely.getLabelRadius(), 10.0);
    }

    void labelCenterSide_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("upper");
        // The middle is the rotation plus half the angle: 45 + 45 = 90 is the top, 225 + 45 = 270
        // the bottom. Without the rotation both rows would end up above the centre.
        QTest::newRow("middle at the top") << 45.0 << true;
        QTest::newRow("middle at the bottom") << 225.0 << false;
    }

    void labelCenterSide()
    {
        QFETCH(double, rotation);
        QFETCH(bool, upper);
        PieChartItem slice;
        slice.setRadiusOffset(20);
        slice.setAngle(90);
        slice.setRot(rotation);
        QCOMPARE(slice.getLabelCenter().y() < 0, upper);
    }

    // A chart whose counts are all 0 has no shares: every angle must stay a number.
    void allZeroTreeHasFiniteGeometry()
    {
        PieChartTextItem root;
        root.setRadiusOffset(30);
        auto* child = addSlice(&root, 0);
        addSlice(child, 0);
        addSlice(&root, 0);
        QCOMPARE(root.getTotal(), 0);
        // A share of 0 / 0 would be NaN and would spread from the angle into every point computed
        // from it.
        root.updateCountFromParent();
        QCOMPARE(root.getAngle(), 0.0);
        verifyFiniteGeometry(&root);
    }

    void detachedZeroSubtreeHasFiniteGeometry()
    {
        PieChartTextItem root;
        root.setRadiusOffset(30);
        root.setCount(5);
        auto* zero = addSlice(&root, 0);
        addSlice(zero, 0);
        auto* kept = addSlice(&root, 5);
        QCOMPARE(zero->getAngle(), 0.0);
        // From here on the test owns the subtree, which has to stay finite without a parent as
        // well. Its count of 0 means that kept still has 5 of 10, or 180 degrees.
        zero->removeFromParent();
        verifyFiniteGeometry(zero);
        verifyFiniteGeometry(&root);
        QCOMPARE(kept->getAngle(), 180.0);
        delete zero;
    }

    void expandedRect_data()
    {
        QTest::addColumn<int>("pen");
        QTest::addColumn<QRectF>("expected");
        // Each side grows by half the pen width plus 1: a pen of 1 moves the edge by 1.5 and makes
        // the side 10 + 3 = 13.
        QTest::newRow("2") << 2 << QRectF(-2, -2, 14, 14);
        QTest::newRow("1") << 1 << QRectF(-1.5, -1.5, 13, 13);
        QTest::newRow("0") << 0 << QRectF(-1, -1, 12, 12);
    }

    void expandedRect()
    {
        QFETCH(int, pen);
        QFETCH(QRectF, expected);
        QCOMPARE(wz::graphics::expanded(QRectF(0, 0, 10, 10), pen), expected);
    }

    void centeredRect()
    {
        // The second argument is half the side, so 4 around (10, 10) spans 6 to 14.
        QCOMPARE(wz::graphics::centeredRect(QPointF(10, 10), 4), QRectF(6, 6, 8, 8));
    }

    void polarTransformPoint_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("direction");
        QTest::addColumn<QPointF>("expected");
        // The length of a quarter of a circle with radius 50. The transform reads x as a distance
        // along the circle and y as the offset from the baseline, so this x turns the point by 90
        // degrees.
        const double quarter = 50 * 3.141592653589793 / 2;
        QTest::newRow("origin") << QPointF(0, 0) << 1.0 << QPointF(50, 0);
        QTest::newRow("quarter clockwise") << QPointF(quarter, 0) << 1.0 << QPointF(0, 50);
        QTest::newRow("quarter counter-clockwise")
            << QPointF(quarter, 0) << -1.0 << QPointF(0, -50);
        // The direction also decides where up is: y = -10 adds to the radius for 1, giving 60, and
        // takes away from it for -1, giving 40.
        QTest::newRow("above baseline outwards") << QPointF(0, -10) << 1.0 << QPointF(60, 0);
        QTest::newRow("above baseline inwards") << QPointF(0, -10) << -1.0 << QPointF(40, 0);
    }

    void polarTransformPoint()
    {
        QFETCH(QPointF, point);
        QFETCH(double, direction);
        QFETCH(QPointF, expected);
        wz::graphics::polarTransform(point, 50, direction);
        QVERIFY2(near(point, expected),
            qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
    }

    void shapeOfStrokedPath()
    {
        QCOMPARE(wz::graphics::pathToShape(QPainterPath(), QPen()), QPainterPath());
        QPainterPath square;
        square.addRect(0, 0, 10, 10);
        // Even with a pen of width 0 the shape must hold both the interior and the edge itself.
        QPen hairline;
        hairline.setWidth(0);
        const QPainterPath shape = wz::graphics::pathToShape(square, hairline);
        QVERIFY(shape.contains(QPointF(5, 5)));
        QVERIFY(shape.contains(QPointF(0, 5)));
        QVERIFY(!shape.contains(QPointF(12, 5)));
    }

    void pathMeetsArea_data()
    {
        QTest::addColumn<QPainterPath>("path");
        QTest::addColumn<QPainterPath>("area");
        QTest::addColumn<bool>("meets");
        // Two rings: an O filled between its circles, the second far to the right.
        QPainterPath rings;
        for (const double x : { 0.0, 1000.0 }) {
            rings.addEllipse(QPointF(x, 0), 50, 50);
            rings.addEllipse(QPointF(x, 0), 30, 30);
        }
        QPainterPath line(QPointF(0, 0));
        line.lineTo(100, 0);
        QPainterPath curve(QPointF(0, 0));
        curve.cubicTo(0, 100, 100, 100, 100, 0);
        const auto square = [](double x, double y) {
            QPainterPath area;
            area.addRect(wz::graphics::centeredRect(QPointF(x, y), 4));
            return area;
        };
        const QPainterPath turned = QTransform().rotate(45).map(square(0, 0));
        // Both circles run the same way: under the winding rule the hole is filled too.
        QPainterPath wound = rings;
        wound.setFillRule(Qt::WindingFill);
        QPainterPath around;
        around.addRect(-10, -10, 120, 20);
        QTest::newRow("in the hole") << rings << square(0, 0) << false;
        QTest::newRow("in the second one's hole") << rings << square(1000, 0) << false;
        QTest::newRow("in the fill") << rings << square(40, 0) << true;
        QTest::newRow("in the hole, by the winding rule") << wound << square(0, 0) << true;
        QTest::newRow("across an edge") << rings << square(1030, 0) << true;
        QTest::newRow("outside both") << rings << square(500, 0) << false;
        QTest::newRow("turned, in the hole") << rings << turned << false;
        QTest::newRow("turned, in the fill") << rings << turned.translated(40, 0) << true;
        QTest::newRow("around a whole subpath") << line << around << true;
        QTest::newRow("across a line") << line << square(50, 3) << true;
        QTest::newRow("beside a line") << line << square(50, 5) << false;
        // Its control points reach the area, the curve does not.
        QTest::newRow("below a curve") << curve << square(50, 90) << false;
        QTest::newRow("on a curve") << curve << square(50, 75) << true;
        QTest::newRow("empty path") << QPainterPath() << square(0, 0) << false;
    }

    // As QPainterPath::intersects tells.
    void pathMeetsArea()
    {
        QFETCH(QPainterPath, path);
        QFETCH(QPainterPath, area);
        QFETCH(bool, meets);
        QCOMPARE(path.intersects(area), meets);
        QCOMPARE(wz::graphics::pathMeets(path, area), meets);
    }

    void tracedItemBoundsAndShape()
    {
        wz::test::TraceProbe empty;
        QCOMPARE(empty.boundingRect(), QRectF(-1.5, -1.5, 3, 3));
        QVERIFY(empty.shape().isEmpty());
        QPen wide;
        wide.setWidth(4);
        empty.setPen(wide);
        // An empty path still gets bounds around the origin: half of 4 plus 1 is 3 on each side.
        QCOMPARE(empty.boundingRect(), QRectF(-3, -3, 6, 6));
    }

    void textRectIsTheRoomTheTextNeeds()
    {
        const QFont font;
        QPen pen;
        pen.setWidth(3);
        QPainterPath outline;
        outline.addText(0, 0, font, QStringLiteral("Bacteria"));
        const QRectF room = wz::graphics::textRect(QStringLiteral("Bacteria"), font, pen);
        // The outline is drawn from its baseline and so reaches above 0, but the room starts at
        // the origin. The extra 5 is the pen width of 3 plus 1 on each side.
        QCOMPARE(room.topLeft(), QPointF(0, 0));
        QCOMPARE(room.width(), outline.boundingRect().width() + 5);
        QCOMPARE(room.height(), outline.boundingRect().height() + 5);
    }

    // A painter that still holds another item's brush must not fill a traced outline.
    void tracedItemPaintsWithoutBrush()
    {
        QPainterPath square;
        square.addRect(-20, -20, 40, 40);
        wz::test::TraceProbe outline(square);
        const QImage traced = paintAlone(outline, QBrush(Qt::blue));
        // The square covers pixels 30 to 70, so the centre shows a fill and column 30 the outline.
        // The edge is only checked for not being white, because antialiasing spreads the line over
        // two columns.
        QCOMPARE(traced.pixelColor(50, 50), QColor(Qt::white));
        QVERIFY(traced.pixelColor(30, 50) != QColor(Qt::white));

        RingItem disk;
        disk.setRadiusOffset(20);
        disk.setAngle(360);
        disk.setBrush(Qt::green);
        QCOMPARE(paintAlone(disk, QBrush(Qt::blue)).pixelColor(50, 50), QColor(Qt::green));
    }

    void paintingStaysInsideTheExposedRect_data()
    {
        QTest::addColumn<QPen>("pen");
        // A cosmetic pen keeps its width in device pixels whatever the transformation, and mitered
        // joins reach further from a corner than half the pen width.
        QPen cosmetic(Qt::black);
        cosmetic.setCosmetic(true);
        QPen mitered(QBrush(Qt::black), 6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        QTest::newRow("default pen") << QPen();
        QTest::newRow("cosmetic pen") << cosmetic;
        QTest::newRow("wide mitered pen") << mitered;
        QTest::newRow("no pen") << QPen(Qt::NoPen);
    }

    // The clip may be left out only where it would change no pixel.
    void paintingStaysInsideTheExposedRect()
    {
        QFETCH(QPen, pen);
        PieChartTextItem slice;
        slice.setRadius(10);
        slice.setRadiusOffset(25);
        slice.setAngle(90);
        slice.setPen(pen);
        // The exposed part ends at x = 10, which is pixel column 60, while the slice reaches on to
        // column 85. No clip is set here, so the item has to stop by itself. Column 60 touches the
        // edge and is in neither count.
        const QImage half
            = paintAlone(slice, QBrush(Qt::blue), QRectF(-50, -50, 60, 100), 0, false);
        QCOMPARE(countNonWhite(half, QRect(61, 0, 39, 100)), 0);
        QVERIFY(countNonWhite(half, QRect(0, 0, 60, 100)) > 0);

        const QRectF bounds = slice.boundingRect();
        // With the full bounds exposed, an outside clip must make no difference, even when
        // rotated: anything painted beyond boundingRect() would make the images differ.
        QCOMPARE(paintAlone(slice, QBrush(Qt::blue), bounds, 30, false),
            paintAlone(slice, QBrush(Qt::blue), bounds, 30, true));
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp file.
WZ_TEST_MAIN(RingItemTest)
#include "tst_RingItem.moc"
