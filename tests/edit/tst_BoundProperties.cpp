// Properties bound to real chart items: each hands its value to the item, whose own setter
// decides, and reads back what the item holds.

#include "edit/PropertyAngularItemAngle.h"
#include "edit/PropertyAngularItemPercentage.h"
#include "edit/PropertyCountItemCount.h"
#include "edit/PropertyCustomShapeItemBrush.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyGraphicsItemPosition.h"
#include "edit/PropertyGraphicsItemRotation.h"
#include "edit/PropertyIgnoreTransformations.h"
#include "edit/PropertyOrderedItemOrder.h"
#include "edit/PropertyPositionOffsetFromParent.h"
#include "edit/PropertyRadiusOffsetFromParent.h"
#include "edit/PropertyRotationOffsetFromParent.h"
#include "graphics/ArcBracketItem.h"
#include "graphics/LineItem.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/SubSpaceItem.h"
#include "tests/edit/PlainProperties.h"
#include "tests/support/WidgetTestMain.h"

#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace wz;
using edit::PropertySet;

class BoundPropertiesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        scene = std::make_unique<QGraphicsScene>();
        ring = addItem<graphics::PieChartTextItem>();
        for (auto*& slice : slices) {
            slice = addItem<graphics::PieChartTextItem>();
            ring->addChild(slice);
        }
        bracket = addItem<graphics::ArcBracketItem>();
        rect = addItem<graphics::RectTextItem>();
        line = addItem<graphics::LineItem>();
        subSpace = addItem<graphics::SubSpaceItem>();
        bound = std::make_unique<PropertySet>();
        bound->beginProperties()
            .prop<edit::PropertyGraphicsItemRotation>(
                test::infoOf(QStringLiteral("ring.rotation")), *ring)
            .prop<edit::PropertyCountItemCount>(test::infoOf(QStringLiteral("ring.count")), *ring)
            .prop<edit::PropertyOrderedItemOrder>(
                test::infoOf(QStringLiteral("first.order")), *slices[0], true)
            .prop<edit::PropertyRadiusOffsetFromParent>(
                test::infoOf(QStringLiteral("first.radius")), *slices[0])
            .prop<edit::PropertyGraphicsItemPosition>(
                test::infoOf(QStringLiteral("bracket.position")), *bracket)
            .prop<edit::PropertyAngularItemAngle>(
                test::infoOf(QStringLiteral("bracket.angle")), *bracket)
            .prop<edit::PropertyAngularItemPercentage>(
                test::infoOf(QStringLiteral("bracket.percentage")), *bracket)
            .prop<edit::PropertyRadiusOffsetFromParent>(
                test::infoOf(QStringLiteral("bracket.radius")), *bracket)
            .prop<edit::PropertyRotationOffsetFromParent>(
                test::infoOf(QStringLiteral("rect.rotation")), *rect)
            .prop<edit::PropertyCustomShapeItemBrush>(
                test::infoOf(QStringLiteral("rect.fill")), *rect)
            .prop<edit::PropertyPositionOffsetFromParent>(
                test::infoOf(QStringLiteral("line.position")), *line)
            .prop<edit::PropertyCustomTraceItemPen>(
                test::infoOf(QStringLiteral("line.line")), *line)
            .prop<edit::PropertyIgnoreTransformations>(
                test::infoOf(QStringLiteral("subspace.ignoretransformations")), *subSpace)
            .endProperties();
    }

    void cleanup()
    {
        bound.reset();
        scene.reset();
    }

    void writeAndRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("expected");
        QTest::newRow("rotation sign") << "ring.rotation" << QVariant(30.0) << QVariant(30.0)
                                       << "ring toolkit rotation" << -30.0;
        QTest::newRow("angle") << "bracket.angle" << QVariant(45.0) << QVariant(45.0)
                               << "bracket angle" << 45.0;
        QTest::newRow("percentage")
            << "bracket.percentage" << QVariant(50.0) << QVariant(50.0) << "bracket angle" << 180.0;
        QTest::newRow("negative count")
            << "ring.count" << QVariant(-5) << QVariant(qint64(0)) << "ring count" << 0.0;
        QTest::newRow("64-bit count") << "ring.count" << QVariant(qint64(3000000000))
                                      << QVariant(qint64(3000000000)) << "ring count" << 3e9;
        QTest::newRow("order swap")
            << "first.order" << QVariant(3) << QVariant(qint64(3)) << "third order" << 1.0;
        QTest::newRow("thickness clamp")
            << "first.radius" << QVariant(-4.0) << QVariant(1.0) << "first thickness" << 1.0;
        QTest::newRow("radius offset clamp")
            << "bracket.radius" << QVariant(-4.0) << QVariant(0.0) << "bracket radius" << 0.0;
        QTest::newRow("position") << "bracket.position.x" << QVariant(12.5) << QVariant(12.5)
                                  << "bracket x" << 12.5;
        QTest::newRow("position offset")
            << "line.position.y" << QVariant(-7.25) << QVariant(-7.25) << "line y" << -7.25;
        QTest::newRow("rotation offset") << "rect.rotation" << QVariant(30.0) << QVariant(30.0)
                                         << "rect toolkit rotation" << -30.0;
        QTest::newRow("fill") << "rect.fill.style" << QVariant(int(Qt::Dense2Pattern))
                              << QVariant(int(Qt::Dense2Pattern)) << "rect brush style"
                              << double(Qt::Dense2Pattern);
        QTest::newRow("line") << "line.line.width" << QVariant(3) << QVariant(qint64(3))
                              << "line pen width" << 3.0;
        QTest::newRow("ignore transformations")
            << "subspace.ignoretransformations" << QVariant(true) << QVariant(true)
            << "subspace ignores" << 1.0;
    }

    void writeAndRead()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, written);
        QFETCH(QVariant, read);
        QFETCH(QString, quantity);
        QFETCH(double, expected);
        const std::map<QString, std::function<double()>> quantities = {
            { "ring toolkit rotation", [this] { return ring->rotation(); } },
            { "ring count", [this] { return double(ring->getCount()); } },
            { "third order", [this] { return slices[2]->getOrder(); } },
            { "first thickness", [this] { return slices[0]->getRadiusOffset(); } },
            { "bracket angle", [this] { return bracket->getAngle(); } },
            { "bracket radius", [this] { return bracket->getRadiusOffsetFromParent(); } },
            { "bracket x", [this] { return bracket->pos().x(); } },
            { "line y", [this] { return line->getPositionOffsetFromParent().y(); } },
            { "rect toolkit rotation", [this] { return rect->rotation(); } },
            { "rect brush style", [this] { return double(rect->getBrush().style()); } },
            { "line pen width", [this] { return double(line->getPen().width()); } },
            { "subspace ignores", [this] { return double(subSpace->getIgnoreTransformations()); } },
        };

        bound->setPropertyValue(path, written);

        QCOMPARE(bound->getPropertyValue(path), read);
        QCOMPARE(quantities.at(quantity)(), expected);
    }

    void orderSwapInRingOfThree()
    {
        bound->setPropertyValue(QStringLiteral("first.order"), 2);
        QCOMPARE(slices[0]->getOrder(), 2);
        QCOMPARE(slices[1]->getOrder(), 1);
        QCOMPARE(slices[2]->getOrder(), 3);
    }

    void widgetRanges_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("count") << "ring.count" << 0 << 999999999;
        QTest::newRow("order") << "first.order" << 1 << 999999999;
        QTest::newRow("percentage") << "bracket.percentage" << 0 << 100;
        QTest::newRow("rotation") << "ring.rotation" << -180 << 180;
        QTest::newRow("radius") << "bracket.radius" << 0 << 99999;
    }

    void widgetRanges()
    {
        QFETCH(QString, path);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        std::unique_ptr<QWidget> widget(bound->findBasicProperty(path)->createWidget());
        if (auto* box = qobject_cast<QSpinBox*>(widget.get())) {
            QCOMPARE(box->minimum(), minimum);
            QCOMPARE(box->maximum(), maximum);
            return;
        }
        auto* box = qobject_cast<QDoubleSpinBox*>(widget.get());
        QVERIFY(box);
        QCOMPARE(int(box->minimum()), minimum);
        QCOMPARE(int(box->maximum()), maximum);
    }

    // The range binds the widget: a turn of 200 is shown, and applied back, as 180.
    void rotationBeyondRangeIsShownClamped()
    {
        ring->setRotation(-200);
        const auto rotation = bound->findBasicProperty(QStringLiteral("ring.rotation"));
        std::unique_ptr<QWidget> widget(rotation->createWidget());
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget.get())->value(), 180.0);
        rotation->updateFromWidget(widget.get());
        QCOMPARE(ring->rotation(), -180.0);
    }

private:
    template <class T> T* addItem()
    {
        auto* item = new T;
        scene->addItem(item);
        return item;
    }

    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<PropertySet> bound;
    graphics::PieChartTextItem* ring = nullptr;
    graphics::PieChartTextItem* slices[3] = {};
    graphics::ArcBracketItem* bracket = nullptr;
    graphics::RectTextItem* rect = nullptr;
    graphics::LineItem* line = nullptr;
    graphics::SubSpaceItem* subSpace = nullptr;
};

WZ_TEST_MAIN(BoundPropertiesTest)
#include "tst_BoundProperties.moc"
