/*
 * Turns the sign on both ways, because positive toolkit angles run clockwise: a value of 30 is
 * stored as a rotation of -30 and reads back as 30.
 */
#include "edit/PropertyGraphicsItemRotation.h"

namespace wz::edit {

PropertyGraphicsItemRotation::PropertyGraphicsItemRotation(
    const PropertyInfo& info, graphics::BaseItem& item)
    : PropertyDoubleAngle(info)
    , item_(item)
{
}

double PropertyGraphicsItemRotation::getValue() const
{
    return -item_.rotation();
}

void PropertyGraphicsItemRotation::setValue(double value)
{
    item_.setRotation(-value);
}

} // namespace wz::edit
