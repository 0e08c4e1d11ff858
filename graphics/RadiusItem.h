#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

class RadiusItem : public virtual BaseItem {
public:
    virtual double getRadius() const = 0;
    // The outermost radius the item reaches.
    virtual double getRadiusFull() const;
    virtual void setRadius(double radius) = 0;
};

} // namespace wz::graphics
