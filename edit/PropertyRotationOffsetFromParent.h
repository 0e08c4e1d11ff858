#pragma once

#include "edit/PropertyDouble.h"
#include "graphics/RotationChildItem.h"

namespace wz::edit {

// The item's rotation relative to its parent's, counter-clockwise on the screen.
class PropertyRotationOffsetFromParent : public PropertyDouble {
public:
    PropertyRotationOffsetFromParent(const PropertyInfo& info, graphics::RotationChildItem& item);

    double getValue() const override;
    void setValue(double value) override;

private:
    graphics::RotationChildItem& item_;
};

} // namespace wz::edit
