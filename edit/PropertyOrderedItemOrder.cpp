/*
 * Links the 64-bit integer property to the chart item's int order.
 */
#include "edit/PropertyOrderedItemOrder.h"

#include <limits>

namespace wz::edit {

PropertyOrderedItemOrder::PropertyOrderedItemOrder(
    const PropertyInfo& info, graphics::OrderedItem& item, bool accessible)
    : PropertyInteger(info)
    , item_(item)
    , accessible_(accessible)
{
}

qint64 PropertyOrderedItemOrder::getValue() const
{
    return item_.getOrder();
}

void PropertyOrderedItemOrder::setValue(qint64 value)
{
    using Limits = std::numeric_limits<int>;
    // 3000000000 goes in as 2147483647; a bare cast would make it negative.
    item_.setOrder(static_cast<int>(qBound<qint64>(Limits::min(), value, Limits::max())));
}

int PropertyOrderedItemOrder::min() const
{
    // Bounds the spin box only; setValue does not apply it.
    return 1;
}

bool PropertyOrderedItemOrder::isWidgetAccessible() const
{
    return accessible_;
}

} // namespace wz::edit
