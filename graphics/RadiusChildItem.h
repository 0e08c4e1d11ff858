#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

class RadiusParentItem;

// Keeps its radius as the parent's offered radius plus an offset of its own.
class RadiusChildItem : public virtual BaseItem {
public:
    virtual double getRadiusOffsetFromParent() const = 0;
    virtual void setRadiusOffsetFromParent(double offset) = 0;
    virtual void updateRadiusFromParent(double oldRadius, double newRadius) = 0;

    RadiusParentItem* getRadiusParentItem() const;
    double getRadiusParent() const;
    void updateRadiusFromParentAddToParent();
    void updateRadiusFromParentRemoveFromParent();
    // Radius of the middle between the parent's radius and this item's offset.
    double getLabelRadius() const;
};

} // namespace wz::graphics
