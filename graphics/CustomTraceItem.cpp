#include "graphics/CustomTraceItem.h"

#include "graphics/Geometry.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace wz::graphics {

QRectF CustomTraceItem::boundingRect() const
{
    return expanded(path().boundingRect(), pen_.width());
}

QPainterPath CustomTraceItem::shape() const
{
    return pathToShape(path(), pen_);
}

void CustomTraceItem::paint(
    QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* /*widget*/)
{
    drawPath(painter, option, Qt::NoBrush);
}

QPen CustomTraceItem::getPen() const
{
    return pen_;
}

void CustomTraceItem::setPen(QPen const& pen)
{
    if (pen == pen_)
        return;
    prepareGeometryChange();
    pen_ = pen;
}

void CustomTraceItem::drawPath(
    QPainter* painter, QStyleOptionGraphicsItem const* option, QBrush const& brush) const
{
    painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    painter->setPen(pen_);
    painter->setBrush(brush);
    painter->drawPath(path());
}

} // namespace wz::graphics
