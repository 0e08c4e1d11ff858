#include "graphics/OrderedParentItem.h"

namespace wz::graphics {

void OrderedParentItem::updateChildOrder(int oldOrder, int newOrder)
{
    for (auto* child : wz::dynamicListCast<OrderedItem>(childItems())) {
        // One branch per child, so a swapped child is not swapped back. If no child holds
        // newOrder, the holder of oldOrder simply moves there.
        if (child->getOrder() == oldOrder)
            child->changeOrder(newOrder);
        else if (child->getOrder() == newOrder)
            child->changeOrder(oldOrder);
    }
}

// The item keeps its order unless a sibling holds it; then it goes after all siblings, or into
// the lowest free order when that would pass the highest order.
int OrderedParentItem::getInsertionOrder(OrderedItem* item) const
{
    if (!childOrdersValid_)
        rebuildOrderRecord();
    const int own = item->getOrder();
    if (siblingsHolding(own, *item) == 0)
        return own;
    const int highest = highestSiblingOrder(*item);
    return highest < OrderedItem::HIGHEST_ORDER ? highest + 1 : lowestFreeOrder(*item);
}

int OrderedParentItem::siblingsHolding(int order, const OrderedItem& item) const
{
    const auto entry = childOrders_.find(order);
    if (entry == childOrders_.end())
        return 0;
    const bool heldByItem = item.parentItem() == this && item.getOrder() == order;
    return entry->second - (heldByItem ? 1 : 0);
}

int OrderedParentItem::highestSiblingOrder(const OrderedItem& item) const
{
    for (auto entry = childOrders_.rbegin(); entry != childOrders_.rend(); ++entry) {
        if (siblingsHolding(entry->first, item) > 0)
            return entry->first;
    }
    return 0;
}

// From 1, the order field's lower bound.
int OrderedParentItem::lowestFreeOrder(const OrderedItem& item) const
{
    int free = 1;
    for (auto entry = childOrders_.lower_bound(free); entry != childOrders_.end(); ++entry) {
        if (entry->first != free || siblingsHolding(free, item) == 0)
            break;
        ++free;
    }
    return free;
}

void OrderedParentItem::childOrderChanged(int oldOrder, int newOrder)
{
    // An invalid record needs no upkeep, as the rebuild reads the current orders.
    if (!childOrdersValid_)
        return;
    forgetOrder(oldOrder);
    recordOrder(newOrder);
}

QVariant OrderedParentItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemChildAddedChange && childOrdersValid_) {
        // The child is whole here: it is either fully built or still a bare QGraphicsItem.
        if (auto* child = dynamic_cast<OrderedItem*>(value.value<QGraphicsItem*>()))
            recordOrder(child->getOrder());
    } else if (change == ItemChildRemovedChange) {
        // A child being destroyed can no longer tell its order.
        childOrdersValid_ = false;
    }
    return BaseItem::itemChange(change, value);
}

void OrderedParentItem::rebuildOrderRecord() const
{
    childOrders_.clear();
    for (const auto* child : wz::dynamicListCast<OrderedItem>(childItems()))
        recordOrder(child->getOrder());
    childOrdersValid_ = true;
}

void OrderedParentItem::recordOrder(int order) const
{
    ++childOrders_[order];
}

void OrderedParentItem::forgetOrder(int order) const
{
    const auto entry = childOrders_.find(order);
    if (entry == childOrders_.end())
        return;
    // Orders without holders are erased, so the record has no empty entries.
    if (--entry->second == 0)
        childOrders_.erase(entry);
}

} // namespace wz::graphics
