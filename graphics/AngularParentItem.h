#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

// Offers its angular children an angle to follow.
class AngularParentItem : public virtual BaseItem {
public:
    virtual double getAngleForChild() const = 0;

    void updateChildrenAngle(double oldAngle, double newAngle);
};

} // namespace wz::graphics
