/*
 * Hands a turn to the direct rotation children; the qualified call runs the base version even
 * where a subclass overrides it.
 */
#include "graphics/RotationParentItem.h"

#include "graphics/DynamicListCast.h"
#include "graphics/RotationChildItem.h"

namespace wz::graphics {

void RotationParentItem::updateChildrenRotation(double oldRotation, double newRotation)
{
    for (auto* child : wz::dynamicListCast<RotationChildItem>(childItems()))
        child->RotationChildItem::updateRotationFromParent(oldRotation, newRotation);
}

} // namespace wz::graphics
