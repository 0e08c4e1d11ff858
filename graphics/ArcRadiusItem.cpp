/*
 * Ties a radius to the parent's. The offset is not stored but worked out from the two radii, and
 * changes made through it end in setRadius.
 */
#include "graphics/ArcRadiusItem.h"

#include <algorithm>
#include <cmath>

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
    // Keeps the gap: at 120, with a parent growing from 100 to 150, the item goes to 170.
    setRadius(getRadius() - oldRadius + newRadius);
}

bool ArcRadiusItem::acceptRadius(double& radius, double current)
{
    if (!std::isfinite(radius))
        return false;
    radius = std::max(radius, 0.0);
    // Compared after clamping, so -5 on an item already at 0 is no change.
    return radius != current;
}

} // namespace wz::graphics
