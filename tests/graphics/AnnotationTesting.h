#pragma once

#include "graphics/OutlineBudget.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <cmath>
#include <functional>

// Helpers shared by the annotation item tests.
namespace wz::test {

// While it lives, the outline budget of all items keeps only the most recently used outline.
class OneKeptOutline {
public:
    OneKeptOutline()
        : limit_(graphics::OutlineBudget::shared().getLimit())
    {
        graphics::OutlineBudget::shared().setLimit(0);
    }
    ~OneKeptOutline() { graphics::OutlineBudget::shared().setLimit(limit_); }
    OneKeptOutline(const OneKeptOutline&) = delete;
    OneKeptOutline& operator=(const OneKeptOutline&) = delete;

private:
    std::size_t limit_;
};

inline bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

inline bool isFinite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

inline bool isFinite(const QRectF& r)
{
    return isFinite(r.topLeft()) && isFinite(r.bottomRight());
}

inline bool isFinite(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        if (!isFinite(QPointF(path.elementAt(i))))
            return false;
    }
    return true;
}

// Paints the item on its own, its origin at the image's centre, with a painter that still
// holds the brush of whatever it drew before.
inline QImage paintAlone(QGraphicsItem& item, const QBrush& leftoverBrush, int size = 200)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(size / 2, size / 2);
    painter.setBrush(leftoverBrush);
    QStyleOptionGraphicsItem option;
    option.exposedRect = QRectF(-size / 2, -size / 2, size, size);
    item.paint(&painter, &option, nullptr);
    return image;
}

// The brush a painter that held leftoverBrush has after painting the item: the one its path
// was drawn with. An outline has no area, so pixels cannot tell whether it was filled.
inline QBrush brushAfterPaint(QGraphicsItem& item, const QBrush& leftoverBrush)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setBrush(leftoverBrush);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item.boundingRect();
    item.paint(&painter, &option, nullptr);
    return painter.brush();
}

// The colour at item coordinates p of an image made by paintAlone.
inline QColor pixelAt(const QImage& image, QPointF p)
{
    return image.pixelColor(
        int(std::floor(image.width() / 2 + p.x())), int(std::floor(image.height() / 2 + p.y())));
}

inline bool isWhite(const QColor& c)
{
    return c == QColor(Qt::white);
}

// Whether every pixel is a shade of grey, as an outline drawn in black on white is.
inline bool isGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue())
                return false;
        }
    }
    return true;
}

// Whether the change makes the item's scene report a change, as an announced geometry change
// does; a change that stores nothing leaves the scene quiet.
inline bool sceneReportsChange(QGraphicsItem* item, const std::function<void()>& change)
{
    QGraphicsScene scene;
    scene.addItem(item);
    QCoreApplication::processEvents();
    QSignalSpy spy(&scene, &QGraphicsScene::changed);
    change();
    QCoreApplication::processEvents();
    scene.removeItem(item);
    return !spy.isEmpty();
}

} // namespace wz::test
