// Texts are filled glyph outlines; on a canvas drawn without antialiasing every glyph must
// still show, down to an underscore thinner than a pixel, wherever the text falls between
// pixel rows.

#include "graphics/ArcTextItem.h"
#include "graphics/DrawableText.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/RingItem.h"
#include "tests/support/WidgetTestMain.h"

#include <QFontInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using wz::graphics::ArcTextItem;
using wz::graphics::PieChartTextItem;
using wz::graphics::RectTextItem;

namespace {

const QString underscored = QStringLiteral("c__x");
// The underscores sit almost straight on circles this large.
constexpr double farRadius = 10000;

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Adds one text kind showing the underscored text to the scene; returns the scene point its
// text is centred on.
using AddText = std::function<QPointF(QGraphicsScene&)>;

QPointF addRectText(QGraphicsScene& scene)
{
    auto* text = new RectTextItem;
    text->setText(underscored);
    text->setFont(labelFont());
    text->setHorizontalAnchor(RectTextItem::HCENTER);
    scene.addItem(text);
    return QPointF(0, 0);
}

// Turned so that its middle lies at the top of its circle.
QPointF addArcText(QGraphicsScene& scene)
{
    auto* text = new ArcTextItem;
    text->setText(underscored);
    text->setFont(labelFont());
    text->setRadius(farRadius);
    text->setRot(90);
    scene.addItem(text);
    return QPointF(0, -farRadius);
}

void whiten(wz::graphics::CustomShapeItem& item)
{
    item.setBrush(Qt::white);
    item.setPen(Qt::NoPen);
}

// A white slice at the top of a large white disc, its label in black.
QPointF addSliceLabel(QGraphicsScene& scene)
{
    constexpr double thickness = 40;
    constexpr double angle = 1;
    auto* disc = new wz::graphics::RingItem;
    disc->setRadiusOffset(farRadius);
    disc->setAngle(360);
    whiten(*disc);
    auto* slice = new PieChartTextItem;
    slice->setRadiusOffset(thickness);
    whiten(*slice);
    wz::graphics::DrawableText label(underscored);
    label.setFont(labelFont());
    slice->setText(label);
    disc->addChild(slice);
    slice->setAngle(angle);
    slice->setRot(90 - angle / 2);
    scene.addItem(disc);
    return QPointF(0, -farRadius - thickness / 2);
}

bool isInk(QRgb pixel)
{
    return pixel != qRgb(255, 255, 255);
}

bool columnHasInk(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y) {
        if (isInk(image.pixel(x, y)))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(AddText)

class GlyphInkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QFontInfo(labelFont()).family() != QLatin1String("DejaVu Sans"))
            QSKIP("DejaVu Sans, whose underscore is thinner than a pixel at 12 px, is missing");
    }

    void underscoresShowAtEveryRowOffset_data()
    {
        QTest::addColumn<AddText>("addText");
        QTest::addColumn<double>("offset");
        const std::vector<std::pair<const char*, AddText>> kinds { { "rect text", addRectText },
            { "arc text", addArcText }, { "slice label", addSliceLabel } };
        for (const auto& kind : kinds) {
            for (int tenths = 0; tenths < 10; ++tenths) {
                QTest::addRow("%s, %.1f px down", kind.first, tenths / 10.0)
                    << kind.second << tenths / 10.0;
            }
        }
    }

    // Between the c and the x only the underscores draw.
    void underscoresShowAtEveryRowOffset()
    {
        QFETCH(AddText, addText);
        QFETCH(double, offset);
        QGraphicsScene scene;
        const QPointF centre = addText(scene);
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            scene.render(&painter, QRectF(0, offset, 100, 50),
                QRectF(centre - QPointF(50, 25), QSizeF(100, 50)));
        }
        int left = 0;
        while (left < image.width() && !columnHasInk(image, left))
            ++left;
        int right = image.width() - 1;
        while (right > left && !columnHasInk(image, right))
            --right;
        QVERIFY2(right - left > 12, "the text does not show");
        const int third = (right - left) / 3;
        bool underscoreInk = false;
        for (int x = left + third; x <= right - third; ++x)
            underscoreInk = underscoreInk || columnHasInk(image, x);
        QVERIFY(underscoreInk);
    }
};

WZ_TEST_MAIN(GlyphInkTest)
#include "tst_GlyphInk.moc"
