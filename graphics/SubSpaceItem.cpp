/*
 * Draws a small green pair of axes with a black outline, or nothing while it is switched off.
 * Bounds, shape and painting all start from path(), which is empty when hidden, so the switch
 * governs them together.
 */
#include "graphics/SubSpaceItem.h"

#include "graphics/Geometry.h"
#include "graphics/Z.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace wz::graphics {

namespace {

QPen outlinePen()
{
    return QPen(QColor(Qt::black));
}

// An x axis and an upward y axis, each 30 long with an arrow head, and a square between.
QPainterPath glyph()
{
    // Traces the outline from the origin along the x axis, around its arrow head, back to 15,
    // around the square's corner and up the y axis; closing the path draws the last side. Upward
    // is negative y.
    static const QPointF points[]
        = { { 30, 0 }, { 30, 2.5 }, { 32.5, 0 }, { 30, -2.5 }, { 30, 0 }, { 15, 0 }, { 15, -15 },
              { 0, -15 }, { 0, -30 }, { 2.5, -30 }, { 0, -32.5 }, { -2.5, -30 }, { 0, -30 } };
    QPainterPath path;
    path.moveTo(0, 0);
    for (const QPointF& point : points)
        path.lineTo(point);
    path.closeSubpath();
    return path;
}

} // namespace

SubSpaceItem::SubSpaceItem(QGraphicsItem* /*parent*/)
{
    setZValue(Z::SUBSPACEITEM);
}

QRectF SubSpaceItem::boundingRect() const
{
    // The margin leaves room for the outline's stroke, which straddles the path.
    return expanded(path().boundingRect(), 1);
}

QPainterPath SubSpaceItem::shape() const
{
    return pathToShape(path(), outlinePen());
}

void SubSpaceItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    painter->setPen(outlinePen());
    painter->setBrush(Qt::green);
    painter->drawPath(path());
}

bool SubSpaceItem::getSubSpaceVisible() const
{
    return subSpaceVisible_;
}

void SubSpaceItem::setSubSpaceVisible(bool visible)
{
    // Bounds depend on the flag, so the scene is told before it changes.
    prepareGeometryChange();
    subSpaceVisible_ = visible;
}

QPainterPath SubSpaceItem::path() const
{
    return subSpaceVisible_ ? glyph() : QPainterPath();
}

} // namespace wz::graphics
