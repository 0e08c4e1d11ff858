#include "graphics/ArcRadiusItem.h"

#include <algorithm>

namespace wz::graphics {

double ArcRadiusItem::getRadiusForChild() const
{
    return getRadius();
}

double ArcRadiusItem::getRadiusOffsetFromParent() const
{
    return getRadius() - getRadiusParent();
}

void ArcRadiusItem::setRadiusOffsetFromParent(double offset)
{
    setRadius(std::max(offset, 0.0) + getRadiusParent());
}

void ArcRadiusItem::updateRadiusFromParent(double oldRadius, double newRadius)
{
    setRadius(getRadius() - oldRadius + newRadius);
}

} // namespace wz::graphics
