/*
 * Hands the offset to the chart item and reads it back from there, so a value the item adjusts
 * shows up adjusted. The item must outlive this property.
 */
#include "edit/PropertyPositionOffsetFromParent.h"

namespace wz::edit {

PropertyPositionOffsetFromParent::PropertyPositionOffsetFromParent(
    const PropertyInfo& info, graphics::PositionChildItem& item)
    : PropertyPointF(info)
    , item_(item)
{
}

QPointF PropertyPositionOffsetFromParent::getValue() const
{
    return item_.getPositionOffsetFromParent();
}

void PropertyPositionOffsetFromParent::setValue(const QPointF& value)
{
    item_.setPositionOffsetFromParent(value);
}

} // namespace wz::edit
