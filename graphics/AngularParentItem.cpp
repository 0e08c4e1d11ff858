/*
 * Passes an angle change to the direct children that are angular, with both old and new value so
 * that each can apply the difference.
 */
#include "graphics/AngularParentItem.h"

#include "graphics/AngularChildItem.h"
#include "graphics/DynamicListCast.h"

namespace wz::graphics {

void AngularParentItem::updateChildrenAngle(double oldAngle, double newAngle)
{
    for (auto* child : wz::dynamicListCast<AngularChildItem>(childItems()))
        child->updateAngleFromParent(oldAngle, newAngle);
}

} // namespace wz::graphics
