#include "graphics/CustomTraceItem.h"

#include "graphics/Geometry.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <limits>

namespace wz::graphics {

namespace {

// How far a stroke reaches beyond its path: half the width, more at square caps and miter
// joins; a cosmetic pen's width is in device pixels, so its reach is unknown here.
double strokeReach(const QPen& pen)
{
    if (pen.style() == Qt::NoPen)
        return 0;
    if (pen.isCosmetic())
        return std::numeric_limits<double>::infinity();
    const double corner = std::sqrt(2.0) * pen.widthF() / 2;
    const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    return miter ? std::max(corner, pen.miterLimit() * pen.widthF()) : corner;
}

} // namespace

QRectF CustomTraceItem::boundingRect() const
{
    return expanded(pathBounds(), pen_.width());
}

QRectF CustomTraceItem::pathBounds() const
{
    return path().boundingRect();
}

QPainterPath CustomTraceItem::shape() const
{
    return pathToShape(path(), pen_);
}

void CustomTraceItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    drawPath(painter, option, Qt::NoBrush);
}

QPen CustomTraceItem::getPen() const
{
    return pen_;
}

void CustomTraceItem::setPen(const QPen& pen)
{
    if (pen == pen_)
        return;
    prepareGeometryChange();
    pen_ = pen;
}

void CustomTraceItem::assignPen(const QPen& pen)
{
    Q_ASSERT(pen.widthF() == pen_.widthF());
    pen_ = pen;
}

bool CustomTraceItem::drawPath(
    QPainter* painter, const QStyleOptionGraphicsItem* option, const QBrush& brush) const
{
    const QPainterPath outline = path();
    const bool clipped
        = clipUnlessInside(painter, option->exposedRect, outline.boundingRect(), pen_);
    painter->setPen(pen_);
    painter->setBrush(brush);
    painter->drawPath(outline);
    return clipped;
}

// Under rotation a rectangular clip becomes a path clip, which costs more than drawing a small
// slice; it changes nothing when everything drawn lies inside the exposed rectangle.
bool CustomTraceItem::clipUnlessInside(
    QPainter* painter, const QRectF& exposed, const QRectF& drawn, const QPen& pen)
{
    const double reach = strokeReach(pen);
    if (std::isfinite(reach) && exposed.contains(drawn.adjusted(-reach, -reach, reach, reach)))
        return false;
    painter->setClipRect(exposed, Qt::ReplaceClip);
    return true;
}

} // namespace wz::graphics
