/*
 * Converts between an item's geometry and handle places in polar form. Each place function reads
 * radius, length or rotation from the item, and its drag counterpart solves the same relation for
 * the value to store, so a pair has to change together.
 */
#include "editor/HandlerGeometry.h"

#include "graphics/ArcBracketItem.h"
#include "graphics/ArcTextItem.h"
#include "graphics/LineItem.h"
#include "graphics/RadiusItem.h"
#include "graphics/RotationChildItem.h"

#include <QLineF>

namespace wz::edit {

namespace {

// Items without a radius get their rotation handle this far out.
constexpr double rotationOffsetDistance = 30;

} // namespace

QPointF toPoint(const HandlerPolar& polar)
{
    // QLineF turns counter-clockwise while y grows downward, so length 10 at angle 90 gives (0,
    // -10).
    QLineF line(0, 0, polar.length, 0);
    line.setAngle(polar.angle);
    return line.p2();
}

HandlerPolar toPolar(const QPointF& point)
{
    const QLineF line(QPointF(0, 0), point);
    return { line.length(), line.angle() };
}

HandlerPolar placeRotation(const graphics::RadiusItem& item)
{
    return { item.getRadiusFull(), item.getRot() };
}

void dragRotation(graphics::RadiusItem& item, const HandlerPolar& drag)
{
    item.setRot(drag.angle);
}

HandlerPolar placeRotationOffset(const graphics::RotationChildItem& item)
{
    return { rotationOffsetDistance, item.getRot() };
}

void dragRotationOffset(graphics::RotationChildItem& item, const HandlerPolar& drag)
{
    // With the parent at 30 degrees, a drag to 75 stores an offset of 45.
    item.setRotationOffsetFromParent(drag.angle - item.getRotationParent());
}

HandlerPolar placeStartTip(const graphics::ArcBracketItem& item)
{
    return { item.getRadius() - item.getTipLength(), item.getRot() };
}

HandlerPolar placeEndTip(const graphics::ArcBracketItem& item)
{
    return { item.getRadius() - item.getTipLength(), item.getRot() + item.getAngle() };
}

void dragTip(graphics::ArcBracketItem& item, const HandlerPolar& drag)
{
    // At radius 100, a handle dragged to distance 80 gives a tip length of 20; the drag's angle is
    // ignored.
    item.setTipLength(item.getRadius() - drag.length);
}

HandlerPolar placeRadiusRotation(const graphics::ArcTextItem& item)
{
    return { item.getRadius(), item.getRot() };
}

void dragRadiusRotation(graphics::ArcTextItem& item, const HandlerPolar& drag)
{
    item.setRadiusOffsetFromParent(drag.length - item.getRadiusParent());
    item.setRot(drag.angle);
}

HandlerPolar placeLineEnd(const graphics::LineItem& item)
{
    const HandlerPolar end = toPolar(item.getEndPoint());
    // The sum may pass 360: an end at 300 turned by 100 gives 400, which toPoint places as 40.
    return { end.length, end.angle + item.getRot() };
}

void dragLineEnd(graphics::LineItem& item, const HandlerPolar& drag)
{
    item.setEndPoint(toPoint({ drag.length, drag.angle - item.getRot() }));
}

} // namespace wz::edit
