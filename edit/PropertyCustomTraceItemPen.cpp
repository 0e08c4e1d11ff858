/*
 * Gives PropertyPen an item's pen to work on, read and replaced as a whole; the item must outlive
 * the property.
 */
#include "edit/PropertyCustomTraceItemPen.h"

namespace wz::edit {

PropertyCustomTraceItemPen::PropertyCustomTraceItemPen(
    const PropertyInfo& info, graphics::CustomTraceItem& item)
    : PropertyPen(info)
    , item_(item)
{
}

QPen PropertyCustomTraceItemPen::getValue() const
{
    return item_.getPen();
}

void PropertyCustomTraceItemPen::setValue(const QPen& value)
{
    item_.setPen(value);
}

} // namespace wz::edit
