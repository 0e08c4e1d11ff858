/*
 * Hands a move of the offered point to those direct children that are position children, and
 * leaves other children alone.
 */
#include "graphics/PositionParentItem.h"

#include "graphics/DynamicListCast.h"
#include "graphics/PositionChildItem.h"

namespace wz::graphics {

void PositionParentItem::updateChildrenPosition(QPointF oldPosition, QPointF newPosition)
{
    for (auto* child : wz::dynamicListCast<PositionChildItem>(childItems()))
        child->updatePositionFromParent(oldPosition, newPosition);
}

} // namespace wz::graphics
