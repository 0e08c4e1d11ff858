/*
 * Connects an item's order number with the parent that manages it; the parent is looked up at
 * every call, and without an OrderedParentItem there the updates do nothing.
 */
#include "graphics/OrderedItem.h"

#include "graphics/OrderedParentItem.h"

namespace wz::graphics {

OrderedParentItem* OrderedItem::getOrderedParentItem() const
{
    return dynamic_cast<OrderedParentItem*>(parentItem());
}

void OrderedItem::updateParentOrder(int oldOrder, int newOrder)
{
    if (auto* parent = getOrderedParentItem())
        parent->updateChildOrder(oldOrder, newOrder);
}

void OrderedItem::updateOrderFromParentAddToParent()
{
    // The item is already among the parent's children here, which getInsertionOrder allows for.
    if (auto* parent = getOrderedParentItem())
        changeOrder(parent->getInsertionOrder(this));
}

void OrderedItem::notifyOrderChanged(int oldOrder, int newOrder)
{
    if (auto* parent = getOrderedParentItem())
        parent->childOrderChanged(oldOrder, newOrder);
}

} // namespace wz::graphics
