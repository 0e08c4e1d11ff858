/*
 * Passes an item's count straight through as a 64-bit number and sets the lower end of its range
 * to 0.
 */
#include "edit/PropertyCountItemCount.h"

namespace wz::edit {

PropertyCountItemCount::PropertyCountItemCount(const PropertyInfo& info, graphics::CountItem& item)
    : PropertyInteger(info)
    , item_(item)
{
}

qint64 PropertyCountItemCount::getValue() const
{
    return item_.getCount();
}

void PropertyCountItemCount::setValue(qint64 value)
{
    item_.setCount(value);
}

int PropertyCountItemCount::min() const
{
    return 0;
}

} // namespace wz::edit
