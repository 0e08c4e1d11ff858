#pragma once

#include "edit/PropertyDoublePositive.h"
#include "graphics/RadiusChildItem.h"

namespace wz::edit {

// The item's radius beyond the one its parent offers (a ring's thickness), through the
// item's own rules.
class PropertyRadiusOffsetFromParent : public PropertyDoublePositive {
public:
    PropertyRadiusOffsetFromParent(const PropertyInfo& info, graphics::RadiusChildItem& item);

    double getValue() const override;
    void setValue(double value) override;

private:
    graphics::RadiusChildItem& item_;
};

} // namespace wz::edit
