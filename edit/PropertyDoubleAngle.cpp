/*
 * Narrows the spin box to half a turn either way; a value of 270 would be shown as 180.
 */
#include "edit/PropertyDoubleAngle.h"

namespace wz::edit {

PropertyDoubleAngle::PropertyDoubleAngle(const PropertyInfo& info)
    : PropertyDouble(info)
{
}

double PropertyDoubleAngle::min() const
{
    return -180.0;
}

double PropertyDoubleAngle::max() const
{
    return 180.0;
}

} // namespace wz::edit
