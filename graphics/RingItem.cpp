#include "graphics/RingItem.h"

#include "graphics/ArcBracketItem.h"
#include "graphics/Z.h"

#include <algorithm>
#include <cmath>

namespace wz::graphics {

RingItem::RingItem(QGraphicsItem* /*parent*/)
{
    setZValue(Z::RINGITEM);
}

void RingItem::addChild(QGraphicsItem* child)
{
    BaseItem::addChild(child);
    // A refused child is not below this slice and keeps its angle.
    auto* bracket = dynamic_cast<ArcBracketItem*>(child);
    if (bracket && bracket->parentItem() == this)
        bracket->setAngle(getAngle());
}

QRectF RingItem::pathBounds() const
{
    if (!pathBoundsValid_) {
        pathBounds_ = path().boundingRect();
        pathBoundsValid_ = true;
    }
    return pathBounds_;
}

QPainterPath RingItem::path() const
{
    const double outer = getRadiusForChild();
    const double inner = radius_;
    QPainterPath path;
    // A full disc has no straight edges; the sector below would draw a radius line across it.
    if (angle_ >= 360 && inner <= 0) {
        path.addEllipse(-outer, -outer, 2 * outer, 2 * outer);
        return path;
    }
    path.moveTo(outer, 0);
    path.arcTo(-outer, -outer, 2 * outer, 2 * outer, 0, angle_);
    // Runs back along the inner edge, and arcTo itself adds the straight side that joins the two
    // arcs. With an inner radius of 0 this shrinks to the centre and the slice becomes a pie
    // wedge.
    path.arcTo(-inner, -inner, 2 * inner, 2 * inner, angle_, -angle_);
    path.closeSubpath();
    return path;
}

double RingItem::getAngle() const
{
    return angle_;
}

double RingItem::getRadius() const
{
    return radius_;
}

double RingItem::getRadiusForChild() const
{
    return getRadiusFull();
}

double RingItem::getRadiusOffsetFromParent() const
{
    return radiusOffset_;
}

double RingItem::getRadiusFull() const
{
    return radius_ + radiusOffset_;
}

double RingItem::getAngleForChild() const
{
    return angle_;
}

double RingItem::getRotationForChild() const
{
    return angle_ / 2;
}

QPointF RingItem::getPositionForChild() const
{
    const double r = getRadiusForChild();
    const double halfAngle = getAngleRad() / 2;
    // The sine is negated because y grows downwards while angles run counter-clockwise: radius 100
    // and angle 180 give (0, -100).
    return QPointF(r * std::cos(halfAngle), -r * std::sin(halfAngle));
}

int RingItem::getOrder() const
{
    return order_;
}

// Non-finite values are refused: they would reach paths, properties and saved files.
void RingItem::setAngle(double angle)
{
    if (!std::isfinite(angle) || angle == angle_)
        return;
    prepareGeometryChange();
    updateChildrenAngle(angle_, angle);
    // Both values derive from angle_, so they are read before it changes; children are shifted by
    // the difference and keep their own offsets.
    const double oldRotation = getRotationForChild();
    const QPointF oldPosition = getPositionForChild();
    angle_ = angle;
    pathBoundsValid_ = false;
    updateChildrenRotation(oldRotation, getRotationForChild());
    updateChildrenPosition(oldPosition, getPositionForChild());
}

void RingItem::setRadius(double radius)
{
    if (!std::isfinite(radius))
        return;
    storeRadii(std::max(radius, 0.0), radiusOffset_);
}

void RingItem::setRadiusOffsetFromParent(double thickness)
{
    setRadiusOffset(std::max(thickness, 0.0));
}

void RingItem::setOrder(int order)
{
    order = std::clamp(order, 0, HIGHEST_ORDER);
    if (order == order_)
        return;
    updateParentOrder(order_, order);
    changeOrder(order);
}

void RingItem::updateRadiusFromParent(double oldRadius, double newRadius)
{
    // A parent growing from 100 to 120 moves an inner radius of 100 to 120 and leaves the
    // thickness as it is.
    setRadius(radius_ - oldRadius + newRadius);
}

void RingItem::updateChildOrder(int oldOrder, int newOrder)
{
    OrderedParentItem::updateChildOrder(oldOrder, newOrder);
    // Comes after the base class has handled the change, since the rotations follow the sorted
    // order.
    turnChildrenIntoPlace();
}

void RingItem::changeOrder(int order)
{
    // Unlike setOrder, this neither clamps the order nor calls updateParentOrder.
    if (order == order_)
        return;
    const int old = order_;
    order_ = order;
    notifyOrderChanged(old, order);
}

double RingItem::getRadiusOffset() const
{
    return radiusOffset_;
}

void RingItem::setRadiusOffset(double thickness)
{
    if (!std::isfinite(thickness))
        return;
    storeRadii(radius_, std::max(thickness, 1.0));
}

void RingItem::turnChildrenIntoPlace()
{
    double rotation = 0;
    for (auto* child : sortedChildren<RingItem>()) {
        // Each child starts where the previous one ends: angles of 90, 60 and 30 give rotations of
        // 0, 90 and 150.
        child->setRot(rotation);
        rotation += child->getAngle();
    }
}

void RingItem::storeRadii(double radius, double thickness)
{
    // Stops here when nothing changed, which spares the whole subtree an update.
    if (radius == radius_ && thickness == radiusOffset_)
        return;
    prepareGeometryChange();
    // The offered point and radius depend on both stored radii, so they are read before either is
    // overwritten.
    const QPointF oldPosition = getPositionForChild();
    const double oldRadius = getRadiusForChild();
    radius_ = radius;
    radiusOffset_ = thickness;
    pathBoundsValid_ = false;
    updateChildrenRadius(oldRadius, getRadiusForChild());
    updateChildrenPosition(oldPosition, getPositionForChild());
}

} // namespace wz::graphics
