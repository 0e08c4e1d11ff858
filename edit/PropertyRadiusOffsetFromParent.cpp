/*
 * Reads and writes the chart item's radius offset directly, with no check of its own. The item is
 * held by reference and must outlive this property.
 */
#include "edit/PropertyRadiusOffsetFromParent.h"

namespace wz::edit {

PropertyRadiusOffsetFromParent::PropertyRadiusOffsetFromParent(
    const PropertyInfo& info, graphics::RadiusChildItem& item)
    : PropertyDoublePositive(info)
    , item_(item)
{
}

double PropertyRadiusOffsetFromParent::getValue() const
{
    return item_.getRadiusOffsetFromParent();
}

void PropertyRadiusOffsetFromParent::setValue(double value)
{
    item_.setRadiusOffsetFromParent(value);
}

} // namespace wz::edit
