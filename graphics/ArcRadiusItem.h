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

protected:
    // Makes `radius` one the item can take (below 0 becomes 0); false when it is not finite
    // or equals `current`, so the setter has nothing to do. Non-finite values are refused:
    // they would reach paths, properties and saved files.
    static bool acceptRadius(double& radius, double current);
};

} // namespace wz::graphics
