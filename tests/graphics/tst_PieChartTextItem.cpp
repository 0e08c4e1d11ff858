/*
 * Checks the text label of a pie chart slice: its default text, when it asks for a repaint, when
 * it is shown at all and where its letters land. LabelChart puts one slice around a ring,
 * everything white except the label, and render() turns the dark pixels into an Ink summary. The
 * fitting and placement tests therefore judge what is drawn. They take sizes from roomFor() and
 * degreesForArc() to give the slice just as much room as a case wants.
 */
#include "graphics/Geometry.h"
#include "graphics/PieChartTextItem.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using wz::graphics::DrawableText;
using wz::graphics::PieChartTextItem;
using wz::graphics::RingItem;

namespace {

constexpr double INNER = 60;
constexpr double THICKNESS = 40;
// Middle of the ring that the slice covers: it runs from 60 to 100, so the label sits at 80.
constexpr double LABEL_RADIUS = INNER + THICKNESS / 2;

// Where the dark pixels of a rendered chart lie, seen from the chart's centre.
struct Ink {
    // With 0 pixels the other two fields keep their zeros, so check this first. The centroid's y
    // grows downwards, as on the screen.
    int pixels = 0;
    QPointF centroid;
    double meanRadius = 0;
};

// A white slice of a white ring chart, with a black label, rendered around the origin.
class LabelChart {
public:
    LabelChart()
    {
        parent_ = new RingItem;
        parent_->setRadiusOffset(INNER);
        parent_->setAngle(360);
        whiten(parent_);
        slice_ = new PieChartTextItem;
        slice_->setRadiusOffset(THICKNESS);
        whiten(slice_);
        parent_->addChild(slice_);
        // The scene takes ownership of the parent, and the slice goes with it as its child; the
        // raw pointers stay valid as long as the chart.
        scene_.addItem(parent_);
    }

    RingItem* parent() const { return parent_; }
    PieChartTextItem* slice() const { return slice_; }

    void setLabel(const QString& text)
    {
        DrawableText label(text);
        slice_->setText(label);
    }

    // Centres the slice's middle on the given direction of the parent.
    void placeMiddleAt(double direction, double angle)
    {
        // The rotation is where the slice starts: an angle of 60 around direction 90 gives a
        // rotation of 60 and a slice from 60 to 120.
        slice_->setAngle(angle);
        slice_->setRot(direction - angle / 2);
    }

    Ink render() const
    {
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            // Qt's render() isn't const, hence the cast. One scene unit maps to one pixel, and the
            // scene's origin falls on the image's centre.
            const_cast<QGraphicsScene&>(scene_).render(
                &painter, QRectF(0, 0, 400, 400), QRectF(-200, -200, 400, 400));
        }
        Ink ink;
        double radii = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 128)
                    continue;
                const QPointF point(x + 0.5 - 200, y + 0.5 - 200);
                ++ink.pixels;
                ink.centroid += point;
                radii += std::hypot(point.x(), point.y());
            }
        }
        if (ink.pixels > 0) {
            ink.centroid /= ink.pixels;
            ink.meanRadius = radii / ink.pixels;
        }
        return ink;
    }

private:
    static void whiten(wz::graphics::CustomShapeItem* item)
    {
        item->setBrush(Qt::white);
        item->setPen(Qt::NoPen);
    }

    QGraphicsScene scene_;
    RingItem* parent_;
    PieChartTextItem* slice_;
};

QRectF roomFor(const QString& text)
{
    // Measured with the font and pen that a new DrawableText has; other values could give a
    // different size than the label's.
    return wz::graphics::textRect(text, QFont(), QPen(Qt::NoPen));
}

double degreesForArc(double arc)
{
    // Arc length over radius gives radians, then degrees: an arc of 80 at radius 80 is about 57.3.
    return arc / LABEL_RADIUS * 180 / 3.141592653589793;
}

} // namespace

class PieChartTextItemTest : public QObject {
    Q_OBJECT

private slots:
    void newSliceDefaults()
    {
        PieChartTextItem slice;
        QVERIFY(slice.getText().getText().isEmpty());
        QVERIFY(slice.getTextShow());
        QVERIFY(slice.toolTip().isEmpty());
        const DrawableText label;
        QCOMPARE(label.getPen(), QPen(Qt::NoPen));
        QCOMPARE(label.getBrush(), QBrush(Qt::black));
        QCOMPARE(label.getFont(), QFont());
    }

    void defaultText_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quarter") << "Bacteria" << 90.0 << "Bacteria [25.00%]";
        QTest::newRow("root") << "Root" << 360.0 << "Root [100.00%]";
        // 36 of 360 degrees is 10.00%. The space before the bracket stays even without a label.
        QTest::newRow("empty label") << "" << 36.0 << " [10.00%]";
        // Placeholders in a name must come through unchanged; filling the name in first and the
        // share with a later arg() would replace them.
        QTest::newRow("placeholder in name") << "strain %1 %2" << 90.0 << "strain %1 %2 [25.00%]";
    }

    void defaultText()
    {
        QFETCH(QString, label);
        QFETCH(double, angle);
        QFETCH(QString, expected);
        PieChartTextItem slice;
        slice.setText(DrawableText(label));
        slice.setAngle(angle);
        QCOMPARE(slice.getDefaultText(), expected);
    }

    void repaintsOnlyOnChange()
    {
        LabelChart chart;
        chart.setLabel(QStringLiteral("Bacteria"));
        QSignalSpy changed(chart.slice()->scene(), &QGraphicsScene::changed);
        // The scene announces changes through the event loop, so the ones from building the chart
        // are let out and dropped before counting.
        QCoreApplication::processEvents();
        changed.clear();

        DrawableText label = chart.slice()->getText();
        chart.slice()->setText(label);
        chart.slice()->setTextShow(true);
        chart.slice()->setBrush(Qt::white);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);

        label.setPen(QPen(Qt::blue));
        chart.slice()->setText(label);
        QCoreApplication::processEvents();
        QVERIFY(changed.count() > 0);
        QCOMPARE(chart.slice()->toolTip(), QStringLiteral("Bacteria"));

        changed.clear();
        chart.slice()->setTextShow(false);
        QCoreApplication::processEvents();
        QVERIFY(changed.count() > 0);
    }

    void labelShowsOnlyWhenItFits_data()
    {
        QTest::addColumn<double>("spare");
        QTest::addColumn<bool>("shown");
        QTest::newRow("roomy") << 20.0 << true;
        QTest::newRow("exact") << 0.0 << true;
        QTest::newRow("one unit short") << -1.0 << false;
    }

    void labelShowsOnlyWhenItFits()
    {
        QFETCH(double, spare);
        QFETCH(bool, shown);
        const QString text = QStringLiteral("Bacteria");
        const double needed = roomFor(text).width();
        LabelChart chart;
        chart.setLabel(text);
        double angle = degreesForArc(needed + spare);
        chart.placeMiddleAt(90, angle);
        // Turning the arc into degrees and back can end a hair below the needed width. The exact
        // row widens the angle by the smallest possible step until it fits; the other rows keep
        // their set difference.
        while (spare == 0 && chart.slice()->getLabelRect().width() < needed) {
            angle = std::nextafter(angle, 360.0);
            chart.slice()->setAngle(angle);
        }
        QCOMPARE(chart.render().pixels > 0, shown);
    }

    void labelTallerThanRingIsHidden_data()
    {
        QTest::addColumn<double>("spare");
        QTest::addColumn<bool>("shown");
        QTest::newRow("exact height") << 0.0 << true;
        QTest::newRow("half a unit short") << -0.5 << false;
    }

    void labelTallerThanRingIsHidden()
    {
        QFETCH(double, spare);
        QFETCH(bool, shown);
        const QString text = QStringLiteral("Bg");
        LabelChart chart;
        chart.setLabel(text);
        // The ring is made as thick as the text is high, plus the spare. Half a circle leaves an
        // arc of at least 188 units for two letters, so the height alone decides.
        chart.slice()->setRadiusOffset(roomFor(text).height() + spare);
        chart.placeMiddleAt(90, 180);
        QCOMPARE(chart.render().pixels > 0, shown);
    }

    void hiddenOrDegenerateLabelDrawsNothing_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("show");
        // Half a circle at radius 80 is about 251 units long, so here the switch and not the lack
        // of room should hide the label.
        QTest::newRow("not shown") << 180.0 << false;
        QTest::newRow("angle 0") << 0.0 << true;
        QTest::newRow("negative angle") << -180.0 << true;
    }

    void hiddenOrDegenerateLabelDrawsNothing()
    {
        QFETCH(double, angle);
        QFETCH(bool, show);
        LabelChart chart;
        chart.setLabel(QStringLiteral("Bacteria"));
        chart.slice()->setTextShow(show);
        chart.placeMiddleAt(90, angle);
        QCOMPARE(chart.render().pixels, 0);
    }

    // The letters stand across the ring's middle at the slice's middle, tops outwards in the
    // upper half and inwards in the lower half, decided on the screen, not in the slice.
    void labelPlacement_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<double>("parentRotation");
        QTest::addColumn<bool>("upperOnScreen");
        QTest::newRow("top") << 90.0 << 0.0 << true;
        QTest::newRow("upper left") << 150.0 << 0.0 << true;
        QTest::newRow("bottom") << 270.0 << 0.0 << false;
        QTest::newRow("lower right") << 300.0 << 0.0 << false;
        // 90 + 180 = 270 degrees on the screen, so the letters must flip although the slice still
        // points up within its parent.
        QTest::newRow("top turned to the bottom by the parent") << 90.0 << 180.0 << false;
    }

    void labelPlacement()
    {
        QFETCH(double, direction);
        QFETCH(double, parentRotation);
        QFETCH(bool, upperOnScreen);
        LabelChart chart;
        chart.parent()->setRot(parentRotation);
        const double screenDirection = (direction + parentRotation) * 3.141592653589793 / 180;

        const QString word = QStringLiteral("Bacteria");
        chart.setLabel(word);
        chart.placeMiddleAt(direction, degreesForArc(roomFor(word).width() + 30));
        const Ink ink = chart.render();
        QVERIFY(ink.pixels > 0);
        // Angles run counter-clockwise with y upwards, while the screen's y grows downwards, hence
        // the minus. Direction 90 gives (0, -80).
        const QPointF middle(
            LABEL_RADIUS * std::cos(screenDirection), -LABEL_RADIUS * std::sin(screenDirection));
        QVERIFY2(QLineF(ink.centroid, middle).length() < THICKNESS / 2,
            qPrintable(
                QStringLiteral("ink at (%1, %2)").arg(ink.centroid.x()).arg(ink.centroid.y())));
        QCOMPARE(ink.centroid.y() < 0, upperOnScreen);
        QVERIFY(std::abs(ink.meanRadius - LABEL_RADIUS) < THICKNESS / 2);

        // Quote marks sit at the tops of the letters.
        const QString tops = QStringLiteral("\"\"\"");
        chart.setLabel(tops);
        chart.placeMiddleAt(direction, degreesForArc(roomFor(tops).width() + 30));
        const Ink marks = chart.render();
        QVERIFY(marks.pixels > 0);
        // Ink beyond radius 80 means tops outwards, as wanted in the upper half; in the lower half
        // the marks must lie inside it.
        QCOMPARE(marks.meanRadius > LABEL_RADIUS, upperOnScreen);
    }
};

WZ_TEST_MAIN(PieChartTextItemTest)
#include "tst_PieChartTextItem.moc"
