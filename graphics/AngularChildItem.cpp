/*
 * Lets an item follow its parent's angle by differences: joining counts as a change from 0 to the
 * parent's angle, leaving as the reverse.
 */
#include "graphics/AngularChildItem.h"

#include "graphics/AngularParentItem.h"

namespace wz::graphics {

AngularParentItem* AngularChildItem::getAngularParentItem() const
{
    return dynamic_cast<AngularParentItem*>(parentItem());
}

double AngularChildItem::getAngleParent() const
{
    const auto* parent = getAngularParentItem();
    // No parent, or one that is not angular, counts as angle 0.
    return parent ? parent->getAngleForChild() : 0;
}

void AngularChildItem::updateAngleFromParentAddToParent()
{
    updateAngleFromParent(0, getAngleParent());
}

void AngularChildItem::updateAngleFromParentRemoveFromParent()
{
    // Needs the parent still attached, since the angle to take away is read from it.
    updateAngleFromParent(getAngleParent(), 0);
}

} // namespace wz::graphics
