/*
 * Connects the colour and pattern parts of PropertyBrush to an item's brush; each part's edit
 * arrives here as a whole brush.
 */
#include "edit/PropertyCustomShapeItemBrush.h"

namespace wz::edit {

PropertyCustomShapeItemBrush::PropertyCustomShapeItemBrush(
    const PropertyInfo& info, graphics::CustomShapeItem& item)
    : PropertyBrush(info)
    , item_(item)
{
}

QBrush PropertyCustomShapeItemBrush::getValue() const
{
    return item_.getBrush();
}

void PropertyCustomShapeItemBrush::setValue(const QBrush& value)
{
    item_.setBrush(value);
}

} // namespace wz::edit
