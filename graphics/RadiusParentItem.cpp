/*
 * Hands a change of the offered radius to those direct children that are radius children, skipping
 * the others.
 */
#include "graphics/RadiusParentItem.h"

#include "graphics/DynamicListCast.h"
#include "graphics/RadiusChildItem.h"

namespace wz::graphics {

void RadiusParentItem::updateChildrenRadius(double oldRadius, double newRadius)
{
    for (auto* child : wz::dynamicListCast<RadiusChildItem>(childItems()))
        child->updateRadiusFromParent(oldRadius, newRadius);
}

} // namespace wz::graphics
