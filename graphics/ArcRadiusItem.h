#pragma once

#include "graphics/RadiusChildItem.h"
#include "graphics/RadiusItem.h"
#include "graphics/RadiusParentItem.h"

namespace wz::graphics {

// An item on one circle: its radius is the radius it offers its children, and it keeps that
// radius as an offset from its parent's.
class ArcRadiusItem : public RadiusItem, public RadiusParentItem, public RadiusChildItem {
public:
    double getRadiusForChild() const override;
    double getRadiusOffsetFromParent() const override;
    // A negative offset becomes 0.
    void setRadiusOffsetFromParent(double offset) override;
    void updateRadiusFromParent(double oldRadius, double newRadius) override;
};

} // namespace wz::graphics
