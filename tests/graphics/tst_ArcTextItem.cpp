#include "graphics/ArcTextItem.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/Z.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using wz::graphics::ArcTextItem;
using wz::graphics::RingItem;

// A text on a text on a slice: each radius is an offset from the one below it.
struct ArcTextOnSlice {
    RingItem slice;
    ArcTextItem* carrier = new ArcTextItem;
    ArcTextItem* text = new ArcTextItem;

    ArcTextOnSlice()
    {
        slice.setRadius(60);
        slice.setRadiusOffset(20);
        carrier->setRadius(5);
        text->setRadius(10);
        text->setText(QStringLiteral("Bacteria"));
        slice.addChild(carrier);
        carrier->addChild(text);
    }
    // A text taken from its parent belongs to no one.
    ~ArcTextOnSlice()
    {
        if (!text->parentItem())
            delete text;
    }
};

using ChangeArcText = std::function<void(ArcTextOnSlice&)>;

Q_DECLARE_METATYPE(ArcTextItem::Orientation)
Q_DECLARE_METATYPE(ChangeArcText)

namespace {

// The path element farthest from (or nearest to) the item's origin.
QPointF extremeElement(const QPainterPath& path, bool farthest)
{
    QPointF best = path.elementAt(0);
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPointF p = path.elementAt(i);
        const double length = std::hypot(p.x(), p.y());
        const double bestLength = std::hypot(best.x(), best.y());
        if (farthest ? length > bestLength : length < bestLength)
            best = p;
    }
    return best;
}

} // namespace

class ArcTextItemTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        ArcTextItem text;
        QCOMPARE(text.getRadius(), 0.0);
        QCOMPARE(text.getText(), QString());
        QCOMPARE(text.getFont(), QFont());
        QCOMPARE(text.getOrientation(), ArcTextItem::INSIDE);
        QCOMPARE(text.getPen(), QPen(Qt::NoPen));
        QCOMPARE(text.getBrush(), QBrush(Qt::black));
        QCOMPARE(text.zValue(), wz::graphics::Z::ARCTEXTITEM);
    }

    // Bending divides by the radius: without a circle, or without text, there is nothing to
    // show, and nothing infinite may reach the bounds, the shape or the area of a parent.
    void finiteGeometry_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("radius 0") << 0.0 << QStringLiteral("Bacteria") << false;
        QTest::newRow("negative radius") << -20.0 << QStringLiteral("Bacteria") << false;
        QTest::newRow("empty text") << 40.0 << QString() << false;
        QTest::newRow("radius too small to divide by")
            << std::numeric_limits<double>::denorm_min() << QStringLiteral("Bacteria") << false;
        QTest::newRow("infinite radius refused") << HUGE_VAL << QStringLiteral("Bacteria") << false;
        QTest::newRow("tiny radius") << 0.01 << QStringLiteral("Bacteria") << true;
        QTest::newRow("radius 40") << 40.0 << QStringLiteral("Bacteria") << true;
    }

    void finiteGeometry()
    {
        QFETCH(double, radius);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        // A parent offering radius 0 leaves the item's radius as set.
        wz::graphics::RingItem parent;
        auto* item = new ArcTextItem;
        item->setText(text);
        item->setRadius(radius);
        parent.addChild(item);
        QCOMPARE(!item->path().isEmpty(), shown);
        QVERIFY(wz::test::isFinite(item->path()));
        QVERIFY(wz::test::isFinite(item->shape()));
        QVERIFY(wz::test::isFinite(item->boundingRect()));
        QVERIFY(wz::test::isFinite(parent.getAreaRect()));
        QVERIFY(std::isfinite(item->getRadius()));
        QVERIFY(item->getRadius() >= 0);
        wz::test::paintAlone(*item, Qt::NoBrush);
    }

    // The middle of the text lies on the circle at the item's 0 direction.
    void middleOnTheCircle_data()
    {
        QTest::addColumn<ArcTextItem::Orientation>("orientation");
        QTest::newRow("inside") << ArcTextItem::INSIDE;
        QTest::newRow("outside") << ArcTextItem::OUTSIDE;
    }

    void middleOnTheCircle()
    {
        QFETCH(ArcTextItem::Orientation, orientation);
        const double radius = 200;
        ArcTextItem text;
        text.setText(QStringLiteral("Proteobacteria"));
        text.setRadius(radius);
        text.setOrientation(orientation);
        QPainterPath straight;
        straight.addText(0, 0, text.getFont(), text.getText());
        const double width = straight.boundingRect().width();
        const double height = straight.boundingRect().height();
        // Bent onto the circle, the text spans the chord of an arc as long as it is wide.
        const double chord = 2 * std::sin(width / 2 / radius);
        const QRectF bounds = text.path().boundingRect();
        QVERIFY(bounds.left() < radius && bounds.right() > radius);
        QVERIFY(bounds.right() - radius <= height / 2 + 1);
        QVERIFY(bounds.left() >= (radius - height / 2) * std::cos(width / 2 / radius) - 1);
        QVERIFY(std::abs(bounds.center().y()) < height / 2);
        QVERIFY(bounds.height() > (radius - height / 2) * chord - 1);
        QVERIFY(bounds.height() < (radius + height / 2) * chord + 1);
    }

    // Inside: the letters' tops point away from the centre and the text runs clockwise (its
    // first letter above the 0 direction on the screen); outside: tops inwards, running
    // counter-clockwise. The tall first letter carries the point farthest above the baseline.
    void orientationFlipsLetters_data()
    {
        QTest::addColumn<ArcTextItem::Orientation>("orientation");
        QTest::addColumn<bool>("topFarthest");
        QTest::addColumn<bool>("firstAbove");
        QTest::newRow("inside") << ArcTextItem::INSIDE << true << true;
        QTest::newRow("outside") << ArcTextItem::OUTSIDE << false << false;
    }

    void orientationFlipsLetters()
    {
        QFETCH(ArcTextItem::Orientation, orientation);
        QFETCH(bool, topFarthest);
        QFETCH(bool, firstAbove);
        ArcTextItem text;
        text.setText(QStringLiteral("l......"));
        text.setRadius(100);
        text.setOrientation(orientation);
        const QPointF top = extremeElement(text.path(), topFarthest);
        QCOMPARE(top.y() < 0, firstAbove);
    }

    // The path is kept between queries: after any change of what it is built from, directly
    // or through a parent's radius, it equals that of a new text with the same values.
    void pathFollowsEveryInput_data()
    {
        QTest::addColumn<ChangeArcText>("change");
        QTest::newRow("text") << ChangeArcText(
            [](ArcTextOnSlice& c) { c.text->setText(QStringLiteral("Archaea")); });
        QTest::newRow("font") << ChangeArcText([](ArcTextOnSlice& c) {
            QFont font = c.text->getFont();
            font.setPointSizeF(font.pointSizeF() * 2);
            c.text->setFont(font);
        });
        QTest::newRow("radius") << ChangeArcText([](ArcTextOnSlice& c) { c.text->setRadius(150); });
        QTest::newRow("radius offset")
            << ChangeArcText([](ArcTextOnSlice& c) { c.text->setRadiusOffsetFromParent(30); });
        QTest::newRow("orientation") << ChangeArcText(
            [](ArcTextOnSlice& c) { c.text->setOrientation(ArcTextItem::OUTSIDE); });
        QTest::newRow("parent text's radius")
            << ChangeArcText([](ArcTextOnSlice& c) { c.carrier->setRadius(40); });
        QTest::newRow("slice's inner radius")
            << ChangeArcText([](ArcTextOnSlice& c) { c.slice.setRadius(100); });
        QTest::newRow("slice's thickness")
            << ChangeArcText([](ArcTextOnSlice& c) { c.slice.setRadiusOffset(45); });
        QTest::newRow("taken from its parent")
            << ChangeArcText([](ArcTextOnSlice& c) { c.text->removeFromParent(); });
        QTest::newRow("moved onto the slice")
            << ChangeArcText([](ArcTextOnSlice& c) { c.slice.addChild(c.text); });
    }

    void pathFollowsEveryInput()
    {
        QFETCH(ChangeArcText, change);
        ArcTextOnSlice chart;
        ArcTextItem* text = chart.text;
        const QPainterPath before = text->path();
        change(chart);
        ArcTextItem fresh;
        fresh.setText(text->getText());
        fresh.setFont(text->getFont());
        fresh.setRadius(text->getRadius());
        fresh.setOrientation(text->getOrientation());
        QVERIFY(text->path() != before);
        QCOMPARE(text->path(), fresh.path());
        QCOMPARE(text->boundingRect(), fresh.boundingRect());
        QCOMPARE(text->shape(), fresh.shape());
    }

    // Another text's outline takes the budget's only room; the first one's comes back the same.
    void outlineDroppedForRoomComesBackTheSame()
    {
        ArcTextOnSlice chart;
        const QPainterPath path = chart.text->path();
        const QPainterPath shape = chart.text->shape();
        const QRectF bounds = chart.text->boundingRect();
        const wz::test::OneKeptOutline oneKept;
        chart.carrier->setText(QStringLiteral("Archaea"));
        chart.carrier->path();
        QCOMPARE(wz::graphics::OutlineBudget::shared().getKeptCount(), std::size_t(1));
        QCOMPARE(chart.text->boundingRect(), bounds);
        QCOMPARE(chart.text->shape(), shape);
        QCOMPARE(chart.text->path(), path);
        chart.slice.setRadius(100);
        QVERIFY(chart.text->boundingRect() != bounds);
    }

    void orientationAnnouncesOnlyChanges()
    {
        auto text = std::make_unique<ArcTextItem>();
        text->setText(QStringLiteral("text"));
        text->setRadius(50);
        QVERIFY(wz::test::sceneReportsChange(
            text.get(), [&] { text->setOrientation(ArcTextItem::OUTSIDE); }));
        QVERIFY(!wz::test::sceneReportsChange(
            text.get(), [&] { text->setOrientation(ArcTextItem::OUTSIDE); }));
        QVERIFY(!wz::test::sceneReportsChange(
            text.get(), [&] { text->setText(QStringLiteral("text")); }));
        QVERIFY(!wz::test::sceneReportsChange(text.get(), [&] { text->setRadius(50); }));
    }

    // Children of an arc text follow its radius as those of a slice follow its outer radius.
    void radiusPushedToChildren()
    {
        ArcTextItem parent;
        parent.setRadius(50);
        auto* child = new ArcTextItem;
        child->setRadius(10);
        parent.addChild(child);
        QCOMPARE(child->getRadius(), 60.0);
        parent.setRadius(-5);
        QCOMPARE(parent.getRadius(), 0.0);
        QCOMPARE(child->getRadius(), 10.0);
        QCOMPARE(child->getRadiusOffsetFromParent(), 10.0);
    }

    void defaultTextComesFromTheSlice()
    {
        wz::graphics::PieChartTextItem slice;
        slice.setAngle(90);
        slice.setText(wz::graphics::DrawableText(QStringLiteral("Bacteria")));
        auto* text = new ArcTextItem;
        QCOMPARE(text->getDefaultText(), QStringLiteral("new text"));
        slice.addChild(text);
        QCOMPARE(text->getDefaultText(), QStringLiteral("Bacteria [25.00%]"));
    }
};

WZ_TEST_MAIN(ArcTextItemTest)
#include "tst_ArcTextItem.moc"
