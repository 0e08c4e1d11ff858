#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

// Offers its radius children a radius to build on.
class RadiusParentItem : public virtual BaseItem {
public:
    virtual double getRadiusForChild() const = 0;

    void updateChildrenRadius(double oldRadius, double newRadius);
};

} // namespace wz::graphics
