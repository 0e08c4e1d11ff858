#include "graphics/LineItem.h"

#include "graphics/Z.h"

#include <cmath>

namespace wz::graphics {

LineItem::LineItem(QGraphicsItem* /*parent*/)
{
    setZValue(Z::LINEITEM);
}

QPainterPath LineItem::path() const
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(endPoint_);
    return path;
}

QPointF LineItem::getPositionForChild() const
{
    return endPoint_;
}

QPointF LineItem::getEndPoint() const
{
    return endPoint_;
}

// A non-finite end is refused: it would reach the path, the children and saved files.
void LineItem::setEndPoint(const QPointF& point)
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()) || point == endPoint_)
        return;
    prepareGeometryChange();
    const QPointF oldEndPoint = endPoint_;
    endPoint_ = point;
    updateChildrenPosition(oldEndPoint, getPositionForChild());
}

} // namespace wz::graphics
