/*
 * Shifts an item's rotation with the one its parent offers and derives the offset from the
 * difference. An item that ignores transformations counts the parent's rotation as 0 and is left
 * alone by parent updates.
 */
#include "graphics/RotationChildItem.h"

#include "graphics/RotationParentItem.h"

namespace wz::graphics {

double RotationChildItem::getRotationOffsetFromParent() const
{
    if (getIgnoreTransformations())
        return getRot();
    return getRot() - getRotationParent();
}

void RotationChildItem::setRotationOffsetFromParent(double offset)
{
    if (getIgnoreTransformations())
        setRot(offset);
    else
        setRot(offset + getRotationParent());
}

void RotationChildItem::updateRotationFromParent(double oldRotation, double newRotation)
{
    if (!getIgnoreTransformations())
        setRot(getRot() - oldRotation + newRotation);
}

RotationParentItem* RotationChildItem::getRotationParentItem() const
{
    return dynamic_cast<RotationParentItem*>(parentItem());
}

double RotationChildItem::getRotationParent() const
{
    const auto* parent = getRotationParentItem();
    if (!parent || getIgnoreTransformations())
        return 0;
    return parent->getRotationForChild();
}

void RotationChildItem::updateRotationFromParentAddToParent()
{
    updateRotationFromParent(0, getRotationParent());
}

void RotationChildItem::updateRotationFromParentRemoveFromParent()
{
    updateRotationFromParent(getRotationParent(), 0);
}

void RotationChildItem::setIgnoreTransformations(bool on)
{
    if (on == getIgnoreTransformations())
        return;
    if (on) {
        // Must precede the flag, which would turn this update into a no-op. With a parent rotation
        // of 30, a rotation of 50 becomes 20 here and 50 again when switched back.
        RotationChildItem::updateRotationFromParent(getRotationParent(), 0);
        setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    } else {
        setFlag(QGraphicsItem::ItemIgnoresTransformations, false);
        // Here the flag goes first, because getRotationParent() gives 0 and the update does
        // nothing while it is set.
        RotationChildItem::updateRotationFromParent(0, getRotationParent());
    }
}

} // namespace wz::graphics
