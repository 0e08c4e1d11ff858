/*
 * Raises only the lower end of the range; the upper end stays that of PropertyDouble.
 */
#include "edit/PropertyDoublePositive.h"

namespace wz::edit {

PropertyDoublePositive::PropertyDoublePositive(const PropertyInfo& info)
    : PropertyDouble(info)
{
}

double PropertyDoublePositive::min() const
{
    return 0.0;
}

} // namespace wz::edit
