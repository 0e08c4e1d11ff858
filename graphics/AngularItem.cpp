/*
 * Converts the angle that subclasses keep in degrees to and from radians and percent, so 90
 * degrees is 25 percent.
 */
#include "graphics/AngularItem.h"

namespace wz::graphics {

namespace {
constexpr double PI = 3.141592653589793;
}

double AngularItem::getAngleRad() const
{
    return getAngle() * PI / 180;
}

double AngularItem::getPercentage() const
{
    return getAngle() / 360 * 100;
}

void AngularItem::setAngleRad(double angle)
{
    setAngle(angle / PI * 180);
}

void AngularItem::setPercentage(double percentage)
{
    setAngle(percentage / 100 * 360);
}

double AngularItem::getMiddleRotation() const
{
    // An angle of 90 with a rotation of 30 gives 75.
    return getAngle() / 2 + getRot();
}

} // namespace wz::graphics
