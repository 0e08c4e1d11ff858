#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

class RotationParentItem;

// Keeps its rotation as the parent's offered rotation plus an offset, unless it ignores
// transformations, in which case its rotation is its own.
class RotationChildItem : public virtual BaseItem {
public:
    virtual double getRotationOffsetFromParent() const;
    virtual void setRotationOffsetFromParent(double offset);
    virtual void updateRotationFromParent(double oldRotation, double newRotation);

    RotationParentItem* getRotationParentItem() const;
    double getRotationParent() const;
    void updateRotationFromParentAddToParent();
    void updateRotationFromParentRemoveFromParent();
    // Keeps the offset from the parent unchanged across the switch.
    void setIgnoreTransformations(bool on);
};

} // namespace wz::graphics
