#include "graphics/LineItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/Z.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using wz::graphics::AnchorItem;
using wz::graphics::OutlineBudget;
using wz::graphics::RectTextItem;

// These types travel through QTest columns as QVariant values, which needs the declaration; it has
// to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(AnchorItem::HorizontalAnchor)
Q_DECLARE_METATYPE(AnchorItem::VerticalAnchor)

using ChangeRectText = std::function<void(RectTextItem&)>;
Q_DECLARE_METATYPE(ChangeRectText)

class RectTextItemTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        RectTextItem text;
        QCOMPARE(text.getText(), QString());
        QCOMPARE(text.getFont(), QFont());
        QCOMPARE(text.getHorizontalAnchor(), AnchorItem::LEFT);
        QCOMPARE(text.getVerticalAnchor(), AnchorItem::VCENTER);
        QCOMPARE(text.getPen(), QPen(Qt::NoPen));
        QCOMPARE(text.getBrush(), QBrush(Qt::black));
        QCOMPARE(text.zValue(), wz::graphics::Z::RECTTEXTITEM);
        QVERIFY(text.path().isEmpty());
    }

    // The item's position is the chosen anchor point of the text's box.
    void anchorLiesAtThePosition_data()
    {
        QTest::addColumn<AnchorItem::HorizontalAnchor>("horizontal");
        QTest::addColumn<AnchorItem::VerticalAnchor>("vertical");
        // A fraction of the box's width and height with y downwards, so (1, 1) is the right bottom
        // corner.
        QTest::addColumn<QPointF>("anchorOfBox");
        QTest::newRow("left middle (default)")
            << AnchorItem::LEFT << AnchorItem::VCENTER << QPointF(0, 0.5);
        QTest::newRow("right bottom") << AnchorItem::RIGHT << AnchorItem::BOTTOM << QPointF(1, 1);
        QTest::newRow("centre") << AnchorItem::HCENTER << AnchorItem::VCENTER << QPointF(0.5, 0.5);
        QTest::newRow("left top") << AnchorItem::LEFT << AnchorItem::TOP << QPointF(0, 0);
        QTest::newRow("right top") << AnchorItem::RIGHT << AnchorItem::TOP << QPointF(1, 0);
        QTest::newRow("centre bottom")
            << AnchorItem::HCENTER << AnchorItem::BOTTOM << QPointF(0.5, 1);
    }

    void anchorLiesAtThePosition()
    {
        QFETCH(AnchorItem::HorizontalAnchor, horizontal);
        QFETCH(AnchorItem::VerticalAnchor, vertical);
        QFETCH(QPointF, anchorOfBox);
        RectTextItem text;
        text.setText(QStringLiteral("Firmicutes"));
        text.setHorizontalAnchor(horizontal);
        text.setVerticalAnchor(vertical);
        text.setPos(15, -25);
        const QRectF box = text.mapRectToParent(text.path().boundingRect());
        // With right bottom and a box of 60 by 12, the box would run from (-45, -37) to (15, -25),
        // and this gives back (15, -25).
        const QPointF anchor(
            box.left() + anchorOfBox.x() * box.width(), box.top() + anchorOfBox.y() * box.height());
        QVERIFY(wz::test::near(anchor, QPointF(15, -25)));
        // An empty path would collapse onto the position and pass the check above for every
        // anchor.
        QVERIFY(box.width() > 0 && box.height() > 0);
    }

    // The text keeps its size whatever its anchor; it grows with the font.
    void boxFollowsTextAndFont()
    {
        RectTextItem text;
        text.setText(QStringLiteral("Archaea"));
        const QSizeF small = text.path().boundingRect().size();
        text.setHorizontalAnchor(AnchorItem::RIGHT);
        QCOMPARE(text.path().boundingRect().size(), small);
        QFont large = text.getFont();
        large.setPointSizeF(large.pointSizeF() * 3);
        text.setFont(large);
        // The font is three times as large, but glyph widths needn't grow in exact proportion, so
        // more than double is enough.
        QVERIFY(text.path().boundingRect().width() > 2 * small.width());
    }

    // The path is kept between queries: after any change of what it is built from, it equals
    // that of a new text with the same values.
    void pathFollowsEveryInput_data()
    {
        QTest::addColumn<ChangeRectText>("change");
        // Each row changes one input, so a failure names the setter that left the old path in
        // place.
        QTest::newRow("text") << ChangeRectText(
            [](RectTextItem& t) { t.setText(QStringLiteral("Archaea")); });
        QTest::newRow("font") << ChangeRectText([](RectTextItem& t) {
            QFont font = t.getFont();
            font.setPointSizeF(font.pointSizeF() * 2);
            t.setFont(font);
        });
        QTest::newRow("horizontal anchor")
            << ChangeRectText([](RectTextItem& t) { t.setHorizontalAnchor(AnchorItem::RIGHT); });
        QTest::newRow("vertical anchor")
            << ChangeRectText([](RectTextItem& t) { t.setVerticalAnchor(AnchorItem::TOP); });
    }

    void pathFollowsEveryInput()
    {
        QFETCH(ChangeRectText, change);
        RectTextItem text;
        text.setText(QStringLiteral("Bacteria"));
        // This query is needed: it makes the item build and keep its path, which the change below
        // must then replace.
        const QPainterPath before = text.path();
        change(text);
        RectTextItem fresh;
        fresh.setText(text.getText());
        fresh.setFont(text.getFont());
        fresh.setHorizontalAnchor(text.getHorizontalAnchor());
        fresh.setVerticalAnchor(text.getVerticalAnchor());
        // Guards against a change that has no effect, with which the comparison below would prove
        // little.
        QVERIFY(text.path() != before);
        QCOMPARE(text.path(), fresh.path());
        QCOMPARE(text.boundingRect(), fresh.boundingRect());
        QCOMPARE(text.shape(), fresh.shape());
    }

    // Another text's outline takes the budget's only room; the first one's comes back the same.
    void outlineDroppedForRoomComesBackTheSame()
    {
        RectTextItem text;
        text.setText(QStringLiteral("Bacteria"));
        text.setPen(QPen(Qt::red, 3));
        const QPainterPath path = text.path();
        const QPainterPath shape = text.shape();
        const QRectF bounds = text.boundingRect();
        const wz::test::OneKeptOutline oneKept;
        RectTextItem other;
        other.setText(QStringLiteral("Archaea"));
        other.path();
        QCOMPARE(OutlineBudget::shared().getKeptCount(), std::size_t(1));
        QCOMPARE(text.boundingRect(), bounds);
        QCOMPARE(text.shape(), shape);
        QCOMPARE(text.path(), path);
        text.setVerticalAnchor(AnchorItem::TOP);
        QCOMPARE(text.boundingRect().top(), -2.5);
    }

    // Each label of a chart of a few hundred keeps its outline within the default budget.
    void chartOfLabelsKeepsAllOutlines()
    {
        const std::size_t keptBefore = OutlineBudget::shared().getKeptCount();
        std::vector<std::unique_ptr<RectTextItem>> labels;
        for (int i = 0; i < 500; ++i) {
            labels.push_back(std::make_unique<RectTextItem>());
            labels.back()->setText(QStringLiteral("Taxon %1").arg(i));
            labels.back()->path();
        }
        QCOMPARE(OutlineBudget::shared().getKeptCount(), keptBefore + labels.size());
    }

    void settersAnnounceOnlyChanges()
    {
        auto text = std::make_unique<RectTextItem>();
        text->setText(QStringLiteral("text"));
        // Setting the value it already has must not trigger a repaint. The last check, with a new
        // text, shows that the scene would notice one.
        QVERIFY(!wz::test::sceneReportsChange(
            text.get(), [&] { text->setText(QStringLiteral("text")); }));
        QVERIFY(!wz::test::sceneReportsChange(text.get(), [&] { text->setFont(text->getFont()); }));
        QVERIFY(wz::test::sceneReportsChange(
            text.get(), [&] { text->setText(QStringLiteral("other")); }));
    }

    // The letters are filled with the text's own brush.
    void drawnFilled()
    {
        RectTextItem text;
        QFont font;
        font.setPixelSize(40);
        font.setBold(true);
        text.setFont(font);
        text.setText(QStringLiteral("I"));
        text.setBrush(QBrush(Qt::blue));
        // Together with the default vertical centring this puts the stem of the letter on the
        // origin, where the first pixel is taken. 60 units to the right is well outside a letter
        // from a 40 pixel font.
        text.setHorizontalAnchor(AnchorItem::HCENTER);
        const QImage image = wz::test::paintAlone(text, Qt::NoBrush);
        QCOMPARE(wz::test::pixelAt(image, QPointF(0, 0)), QColor(Qt::blue));
        QVERIFY(wz::test::isWhite(wz::test::pixelAt(image, QPointF(60, 0))));
    }

    // An elbow text: a line whose child line carries the text at its end.
    void elbowCarriesTextAtItsEnd()
    {
        wz::graphics::LineItem first;
        auto* second = new wz::graphics::LineItem;
        auto* text = new RectTextItem;
        text->setText(QStringLiteral("label"));
        first.addChild(second);
        second->addChild(text);
        // The text hangs at the end of the second line, which starts at the end of the first. The
        // first still has its initial end at (20, 20), so 20 + 30 = 50 across and 20 down.
        second->setEndPoint(QPointF(30, 0));
        QCOMPARE(text->mapToScene(QPointF()), QPointF(50, 20));
        // Moving the first end must carry the whole chain along: 10 + 30 = 40 across and 10 down.
        first.setEndPoint(QPointF(10, 10));
        QCOMPARE(text->mapToScene(QPointF()), QPointF(40, 10));
        QCOMPARE(text->getPositionOffsetFromParent(), QPointF());
    }
};

WZ_TEST_MAIN(RectTextItemTest)
#include "tst_RectTextItem.moc"
