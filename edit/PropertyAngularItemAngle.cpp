/*
 * Passes the angle straight to and from the item, which must outlive the property; nothing is
 * limited or converted here.
 */
#include "edit/PropertyAngularItemAngle.h"

namespace wz::edit {

PropertyAngularItemAngle::PropertyAngularItemAngle(
    const PropertyInfo& info, graphics::AngularItem& item)
    : PropertyDoubleAngle(info)
    , item_(item)
{
}

double PropertyAngularItemAngle::getValue() const
{
    return item_.getAngle();
}

void PropertyAngularItemAngle::setValue(double value)
{
    item_.setAngle(value);
}

} // namespace wz::edit
