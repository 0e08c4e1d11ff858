#include "graphics/ArcBracketItem.h"

#include "graphics/Z.h"

#include <cmath>

namespace wz::graphics {

namespace {

constexpr double TURN = 360;

// Within two turns either way (the angle handle writes up to 540) the angle is kept. Beyond,
// it loses whole multiples of two turns: children turn by half the angle, so they stay in
// place, as do both tips. The result stays at least one turn from 0, so the arcs are still
// the whole circles they were.
double foldedAngle(double angle)
{
    if (std::abs(angle) <= 2 * TURN)
        return angle;
    const double rest = std::fmod(angle, 2 * TURN);
    if (std::abs(rest) >= TURN)
        return rest;
    return rest >= 0 ? rest - 2 * TURN : rest + 2 * TURN;
}

} // namespace

ArcBracketItem::ArcBracketItem(QGraphicsItem* /*parent*/)
{
    setZValue(Z::ARCBRACKETITEM);
}

QPainterPath ArcBracketItem::path() const
{
    const double r = radius_;
    const double tipEnd = r - tipLength_;
    const double a = getAngleRad();
    QPainterPath path;
    // arcTo first draws a line to the start of its arc, which makes the first tip. With radius
    // 100, tip 10 and angle 90 the path runs (90, 0), (100, 0), along the arc to (0, -100), then
    // to (0, -90); the sine is negated because y grows downwards.
    path.moveTo(tipEnd, 0);
    path.arcTo(-r, -r, 2 * r, 2 * r, 0, angle_);
    path.lineTo(tipEnd * std::cos(a), -tipEnd * std::sin(a));
    path.arcTo(-r, -r, 2 * r, 2 * r, angle_, -angle_);
    return path;
}

double ArcBracketItem::getRadius() const
{
    return radius_;
}

double ArcBracketItem::getAngle() const
{
    return angle_;
}

void ArcBracketItem::setRadius(double radius)
{
    if (!acceptRadius(radius, radius_))
        return;
    prepareGeometryChange();
    // Taken before radius_ changes, because the point is computed from it.
    const QPointF oldPosition = getPositionForChild();
    updateChildrenRadius(radius_, radius);
    radius_ = radius;
    updateChildrenPosition(oldPosition, getPositionForChild());
}

void ArcBracketItem::setAngle(double angle)
{
    if (!std::isfinite(angle))
        return;
    angle = foldedAngle(angle);
    if (angle == angle_)
        return;
    prepareGeometryChange();
    const double oldRotation = getRotationForChild();
    const QPointF oldPosition = getPositionForChild();
    angle_ = angle;
    updateChildrenRotation(oldRotation, getRotationForChild());
    updateChildrenPosition(oldPosition, getPositionForChild());
}

double ArcBracketItem::getRotationForChild() const
{
    return angle_ / 2;
}

QPointF ArcBracketItem::getPositionForChild() const
{
    const double halfAngle = getAngleRad() / 2;
    return QPointF(radius_ * std::cos(halfAngle), -radius_ * std::sin(halfAngle));
}

void ArcBracketItem::updateAngleFromParent(double oldAngle, double newAngle)
{
    // Adding only the difference keeps the bracket's own deviation: at 50, with a parent going
    // from 40 to 60, it becomes 70.
    setAngle(angle_ + newAngle - oldAngle);
}

double ArcBracketItem::getTipLength() const
{
    return tipLength_;
}

void ArcBracketItem::setTipLength(double length)
{
    if (!std::isfinite(length) || length == tipLength_)
        return;
    prepareGeometryChange();
    tipLength_ = length;
}

} // namespace wz::graphics
