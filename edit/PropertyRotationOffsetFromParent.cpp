/*
 * Passes the angle on with its sign unchanged, unlike PropertyGraphicsItemRotation, which negates
 * it. The item is held by reference and must outlive this property.
 */
#include "edit/PropertyRotationOffsetFromParent.h"

namespace wz::edit {

PropertyRotationOffsetFromParent::PropertyRotationOffsetFromParent(
    const PropertyInfo& info, graphics::RotationChildItem& item)
    : PropertyDouble(info)
    , item_(item)
{
}

double PropertyRotationOffsetFromParent::getValue() const
{
    return item_.getRotationOffsetFromParent();
}

void PropertyRotationOffsetFromParent::setValue(double value)
{
    item_.setRotationOffsetFromParent(value);
}

} // namespace wz::edit
