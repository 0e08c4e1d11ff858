#pragma once

#include "edit/PropertyDouble.h"

namespace wz::edit {

// An angle in degrees, whose spin box spans one turn from -180 to 180.
class PropertyDoubleAngle : public PropertyDouble {
public:
    explicit PropertyDoubleAngle(const PropertyInfo& info);

    double min() const override;
    double max() const override;
};

} // namespace wz::edit
