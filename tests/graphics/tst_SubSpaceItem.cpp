#include "graphics/RingItem.h"
#include "graphics/SubSpaceItem.h"
#include "graphics/Z.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <memory>

using wz::graphics::SubSpaceItem;

class SubSpaceItemTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        SubSpaceItem marker;
        QVERIFY(marker.getSubSpaceVisible());
        QCOMPARE(marker.zValue(), wz::graphics::Z::SUBSPACEITEM);
    }

    // Visible: the axes with their heads, grown by 1.5; hidden: a 3 x 3 square, no shape.
    void bounds_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("visible") << true << QRectF(-4, -34, 38, 38);
        QTest::newRow("hidden") << false << QRectF(-1.5, -1.5, 3, 3);
    }

    void bounds()
    {
        QFETCH(bool, visible);
        QFETCH(QRectF, bounds);
        SubSpaceItem marker;
        marker.setSubSpaceVisible(visible);
        QCOMPARE(marker.boundingRect(), bounds);
        QCOMPARE(marker.shape().isEmpty(), !visible);
        QCOMPARE(marker.path().isEmpty(), !visible);
        QCOMPARE(marker.shape().contains(QPointF(7.5, -7.5)), visible);
    }

    // Rendered in a scene: a green square in the corner, black axes, arrow heads at 30; a
    // hidden marker leaves the picture blank.
    void renderedPixels_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("visible") << true;
        QTest::newRow("hidden") << false;
    }

    void renderedPixels()
    {
        QFETCH(bool, visible);
        QGraphicsScene scene(-50, -50, 100, 100);
        auto* marker = new SubSpaceItem;
        marker->setSubSpaceVisible(visible);
        scene.addItem(marker);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 100, 100), scene.sceneRect());
        painter.end();
        const auto at = [&](double x, double y) { return image.pixelColor(50 + x, 50 + y); };
        if (!visible) {
            QVERIFY(wz::test::isGrey(image));
            QCOMPARE(image.pixelColor(50, 50), QColor(Qt::white));
            QCOMPARE(at(7, -8), QColor(Qt::white));
            return;
        }
        QCOMPARE(at(7, -8), QColor(Qt::green));
        // A one-pixel axis on a pixel edge lands on either side of it.
        QVERIFY(at(22, 0) == QColor(Qt::black) || at(22, -1) == QColor(Qt::black));
        QVERIFY(at(0, -22) == QColor(Qt::black) || at(-1, -22) == QColor(Qt::black));
        QCOMPARE(at(20, -20), QColor(Qt::white));
        QCOMPARE(at(-10, 10), QColor(Qt::white));
        QVERIFY(at(31, 0) != QColor(Qt::white));
        QVERIFY(at(0, -31) != QColor(Qt::white));
    }

    // The editing scene switches every marker at once, whatever each one shows.
    void visibilityAlwaysAnnouncesGeometry()
    {
        auto marker = std::make_unique<SubSpaceItem>();
        QVERIFY(
            wz::test::sceneReportsChange(marker.get(), [&] { marker->setSubSpaceVisible(true); }));
        QVERIFY(
            wz::test::sceneReportsChange(marker.get(), [&] { marker->setSubSpaceVisible(false); }));
        QVERIFY(!marker->getSubSpaceVisible());
    }

    // On a slice the marker sits at the middle of its outer arc, turned to its middle.
    void placedOnSlice()
    {
        wz::graphics::RingItem slice;
        slice.setRadiusOffset(50);
        slice.setAngle(180);
        auto* marker = new SubSpaceItem;
        marker->setPositionOffsetFromParent(QPointF(0, -10));
        slice.addChild(marker);
        QVERIFY(wz::test::near(marker->pos(), QPointF(0, -60), 1e-9));
        QCOMPARE(marker->getRot(), 90.0);
        QVERIFY(wz::test::near(marker->getPositionOffsetFromParent(), QPointF(0, -10), 1e-9));
    }
};

WZ_TEST_MAIN(SubSpaceItemTest)
#include "tst_SubSpaceItem.moc"
