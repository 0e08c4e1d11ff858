/*
 * Remembers which of nine points of a rectangle an item is anchored by and computes that point for
 * a rectangle the caller supplies. The setters move nothing themselves: a new anchor shows the
 * next time getAnchorPoint is asked.
 */
#include "graphics/AnchorItem.h"

namespace wz::graphics {

AnchorItem::HorizontalAnchor AnchorItem::getHorizontalAnchor() const
{
    return horizontalAnchor_;
}

AnchorItem::VerticalAnchor AnchorItem::getVerticalAnchor() const
{
    return verticalAnchor_;
}

void AnchorItem::setHorizontalAnchor(HorizontalAnchor anchor)
{
    if (anchor == horizontalAnchor_)
        return;
    // Has to precede the assignment, while bounds that depend on the anchor are still the old
    // ones.
    prepareGeometryChange();
    horizontalAnchor_ = anchor;
}

void AnchorItem::setVerticalAnchor(VerticalAnchor anchor)
{
    if (anchor == verticalAnchor_)
        return;
    prepareGeometryChange();
    verticalAnchor_ = anchor;
}

QPointF AnchorItem::getAnchorPoint(const QRectF& rect) const
{
    return getAnchorPoint(rect, horizontalAnchor_, verticalAnchor_);
}

QPointF AnchorItem::getAnchorPoint(
    const QRectF& rect, HorizontalAnchor horizontal, VerticalAnchor vertical)
{
    // The axes are independent: for a rectangle at (10, 20) sized 100 by 40, RIGHT with VCENTER
    // gives (110, 40).
    QPointF point(0, 0);
    switch (horizontal) {
    case LEFT:
        point.setX(rect.left());
        break;
    case HCENTER:
        point.setX(rect.center().x());
        break;
    case RIGHT:
        point.setX(rect.right());
        break;
    }
    switch (vertical) {
    case TOP:
        point.setY(rect.top());
        break;
    case VCENTER:
        point.setY(rect.center().y());
        break;
    case BOTTOM:
        point.setY(rect.bottom());
        break;
    }
    return point;
}

} // namespace wz::graphics
