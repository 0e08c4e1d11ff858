#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

// Offers its rotation children a direction to turn to.
class RotationParentItem : public virtual BaseItem {
public:
    virtual double getRotationForChild() const = 0;

    void updateChildrenRotation(double oldRotation, double newRotation);
};

} // namespace wz::graphics
