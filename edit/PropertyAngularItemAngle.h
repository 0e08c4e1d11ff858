#pragma once

#include "edit/PropertyDoubleAngle.h"
#include "graphics/AngularItem.h"

namespace wz::edit {

// The angle of an item with an angle, through the item's own rules.
class PropertyAngularItemAngle : public PropertyDoubleAngle {
public:
    PropertyAngularItemAngle(const PropertyInfo& info, graphics::AngularItem& item);

    double getValue() const override;
    void setValue(double value) override;

private:
    graphics::AngularItem& item_;
};

} // namespace wz::edit
