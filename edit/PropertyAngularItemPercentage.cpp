/*
 * Reads and writes an item's angle as a percentage, leaving the conversion to the item.
 */
#include "edit/PropertyAngularItemPercentage.h"

namespace wz::edit {

PropertyAngularItemPercentage::PropertyAngularItemPercentage(
    const PropertyInfo& info, graphics::AngularItem& item)
    : PropertyDoubleAngle(info)
    , item_(item)
{
}

double PropertyAngularItemPercentage::getValue() const
{
    return item_.getPercentage();
}

void PropertyAngularItemPercentage::setValue(double value)
{
    item_.setPercentage(value);
}

// Both ends are overridden, because the inherited range of -180 to 180 is meant for degrees.
double PropertyAngularItemPercentage::min() const
{
    return 0.0;
}

double PropertyAngularItemPercentage::max() const
{
    return 100.0;
}

} // namespace wz::edit
