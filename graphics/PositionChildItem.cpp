/*
 * Shifts an item by its parent's offered point when it joins or leaves, with the origin standing
 * in for a parent that offers none.
 */
#include "graphics/PositionChildItem.h"

#include "graphics/PositionParentItem.h"

namespace wz::graphics {

PositionParentItem* PositionChildItem::getPositionParentItem() const
{
    return dynamic_cast<PositionParentItem*>(parentItem());
}

QPointF PositionChildItem::getPositionParent() const
{
    const auto* parent = getPositionParentItem();
    return parent ? parent->getPositionForChild() : QPointF(0, 0);
}

void PositionChildItem::updatePositionFromParentAddToParent()
{
    updatePositionFromParent(QPointF(0, 0), getPositionParent());
}

void PositionChildItem::updatePositionFromParentRemoveFromParent()
{
    // Needs the parent still attached: once it is gone both points are the origin and nothing
    // moves.
    updatePositionFromParent(getPositionParent(), QPointF(0, 0));
}

} // namespace wz::graphics
