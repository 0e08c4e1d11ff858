#pragma once

#include "edit/PropertyDoubleAngle.h"
#include "graphics/AngularItem.h"

namespace wz::edit {

// The angle of an item as its share of a full turn, in percent.
class PropertyAngularItemPercentage : public PropertyDoubleAngle {
public:
    PropertyAngularItemPercentage(const PropertyInfo& info, graphics::AngularItem& item);

    double getValue() const override;
    void setValue(double value) override;
    double min() const override;
    double max() const override;

private:
    graphics::AngularItem& item_;
};

} // namespace wz::edit
