#pragma once

#include "edit/PropertyDoubleAngle.h"
#include "graphics/BaseItem.h"

namespace wz::edit {

// The item's rotation counter-clockwise on the screen: the negated toolkit rotation.
class PropertyGraphicsItemRotation : public PropertyDoubleAngle {
public:
    PropertyGraphicsItemRotation(const PropertyInfo& info, graphics::BaseItem& item);

    double getValue() const override;
    void setValue(double value) override;

private:
    graphics::BaseItem& item_;
};

} // namespace wz::edit
