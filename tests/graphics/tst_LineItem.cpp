/*
 * Checks the line item, which runs from its own origin to a movable end point that also serves as
 * the anchor for its children. Moving the end must carry the children, refresh the path and report
 * a change to the scene, while an unchanged or non-finite end must do none of this. A line can
 * itself be a child, and it is painted with its pen alone.
 */
#include "graphics/LineItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/Z.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <cmath>
#include <memory>

using wz::graphics::LineItem;

class LineItemTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        LineItem line;
        QCOMPARE(line.getEndPoint(), QPointF(20, 20));
        QCOMPARE(line.getPositionForChild(), QPointF(20, 20));
        QCOMPARE(line.getPen(), QPen());
        QCOMPARE(line.zValue(), wz::graphics::Z::LINEITEM);
        const QPainterPath path = line.path();
        // Two elements mean one move to the origin and one straight line to the end, with no
        // closing segment.
        QCOMPARE(path.elementCount(), 2);
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(0, 0));
        QCOMPARE(path.elementAt(1).type, QPainterPath::LineToElement);
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(20, 20));
    }

    // Moving the end moves what hangs there, and the child's offset stays.
    void endPointCarriesChildren()
    {
        LineItem line;
        auto* text = new wz::graphics::RectTextItem;
        line.addChild(text);
        QCOMPARE(text->pos(), QPointF(20, 20));
        line.setEndPoint(QPointF(50, 20));
        QCOMPARE(text->pos(), QPointF(50, 20));
        // The parent's end point must not be absorbed into the offset, or the next move would
        // count it twice.
        QCOMPARE(text->getPositionOffsetFromParent(), QPointF(0, 0));
        QCOMPARE(line.path().boundingRect(), QRectF(0, 0, 50, 20));
    }

    void nonFiniteEndPointRefused_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::newRow("NaN x") << QPointF(std::nan(""), 5);
        QTest::newRow("infinite y") << QPointF(5, -HUGE_VAL);
    }

    void nonFiniteEndPointRefused()
    {
        QFETCH(QPointF, point);
        LineItem line;
        auto* text = new wz::graphics::RectTextItem;
        line.addChild(text);
        // The refusal must come before anything is changed: a NaN or infinity reaching the path or
        // a child's position would spread to bounding rectangles.
        line.setEndPoint(point);
        QCOMPARE(line.getEndPoint(), QPointF(20, 20));
        QCOMPARE(text->pos(), QPointF(20, 20));
    }

    void endPointAnnouncesOnlyChanges()
    {
        auto line = std::make_unique<LineItem>();
        QVERIFY(
            !wz::test::sceneReportsChange(line.get(), [&] { line->setEndPoint(QPointF(20, 20)); }));
        // The first call repeats the default end point and must stay silent; this one moves it and
        // must be noticed.
        QVERIFY(
            wz::test::sceneReportsChange(line.get(), [&] { line->setEndPoint(QPointF(-20, 5)); }));
    }

    void offsetFromParent()
    {
        LineItem parent;
        parent.setEndPoint(QPointF(40, -30));
        auto* child = new LineItem;
        child->setPositionOffsetFromParent(QPointF(2, 3));
        QCOMPARE(child->pos(), QPointF(2, 3));
        parent.addChild(child);
        // The position is the parent's end plus the offset: (40, -30) + (2, 3). A new offset
        // replaces the old one rather than adding to it, giving (39, -30), and it alone remains
        // after detaching.
        QCOMPARE(child->pos(), QPointF(42, -27));
        child->setPositionOffsetFromParent(QPointF(-1, 0));
        QCOMPARE(child->pos(), QPointF(39, -30));
        child->removeFromParent();
        QCOMPARE(child->pos(), QPointF(-1, 0));
        delete child;
    }

    // A painter that still holds another item's brush must not fill the line: it is drawn in
    // its black pen alone, and with no brush.
    void drawnWithoutFill()
    {
        LineItem line;
        line.setEndPoint(QPointF(60, -60));
        line.setPen(QPen(Qt::black, 3));
        const QImage image = wz::test::paintAlone(line, QBrush(Qt::red));
        // The line passes through (30, -30). The point (30, -10) lies inside its bounding
        // rectangle but well clear of the 3 wide stroke, so it must stay white, and the grey check
        // rules out red everywhere else.
        QCOMPARE(wz::test::pixelAt(image, QPointF(30, -30)), QColor(Qt::black));
        QVERIFY(wz::test::isWhite(wz::test::pixelAt(image, QPointF(30, -10))));
        QVERIFY(wz::test::isGrey(image));
        QCOMPARE(wz::test::brushAfterPaint(line, QBrush(Qt::red)).style(), Qt::NoBrush);
    }
};

WZ_TEST_MAIN(LineItemTest)
#include "tst_LineItem.moc"
