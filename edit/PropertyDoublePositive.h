#pragma once

#include "edit/PropertyDouble.h"

namespace wz::edit {

// A real number whose spin box does not go below 0.
class PropertyDoublePositive : public PropertyDouble {
public:
    explicit PropertyDoublePositive(const PropertyInfo& info);

    double min() const override;
};

} // namespace wz::edit
