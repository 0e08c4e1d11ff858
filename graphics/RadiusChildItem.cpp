/*
 * Shifts an item's radius by the one its parent offers, taking 0 where the parent offers none.
 */
#include "graphics/RadiusChildItem.h"

#include "graphics/RadiusParentItem.h"

namespace wz::graphics {

RadiusParentItem* RadiusChildItem::getRadiusParentItem() const
{
    return dynamic_cast<RadiusParentItem*>(parentItem());
}

double RadiusChildItem::getRadiusParent() const
{
    const auto* parent = getRadiusParentItem();
    return parent ? parent->getRadiusForChild() : 0;
}

void RadiusChildItem::updateRadiusFromParentAddToParent()
{
    updateRadiusFromParent(0, getRadiusParent());
}

void RadiusChildItem::updateRadiusFromParentRemoveFromParent()
{
    // Needs the parent still attached, otherwise the shift is from 0 to 0.
    updateRadiusFromParent(getRadiusParent(), 0);
}

double RadiusChildItem::getLabelRadius() const
{
    // A parent radius of 50 and an offset of 20 give 60.
    return getRadiusParent() + getRadiusOffsetFromParent() / 2;
}

} // namespace wz::graphics
