/*
 * Gives children their order numbers from a record that counts the holders of each order. Setting
 * a parent reaches itemChange first, which records the new child if the record is valid, and the
 * child's order step then asks getInsertionOrder for a free number. A removal only marks the
 * record invalid, so many removals in a row cost one rebuild at the next request.
 */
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

// The item keeps its order unless a sibling holds it; then it goes after all siblings.
int OrderedParentItem::getInsertionOrder(OrderedItem* item) const
{
    if (!childOrdersValid_)
        rebuildOrderRecord();
    const int own = item->getOrder();
    // An attached item is in the record itself and must not clash with its own entry.
    const bool itemCounted = item->parentItem() == this;
    int highest = 0;
    bool clash = false;
    for (auto it = childOrders_.rbegin(); it != childOrders_.rend(); ++it) {
        const int holders = it->second - (itemCounted && it->first == own ? 1 : 0);
        if (holders > 0) {
            highest = std::max(highest, it->first);
            break;
        }
    }
    // With siblings at 0, 1 and 2, an item of order 1 finds two holders, itself and one other, and
    // gets 3; an item of order 5 keeps it.
    const auto ownEntry = childOrders_.find(own);
    if (ownEntry != childOrders_.end())
        clash = ownEntry->second - (itemCounted ? 1 : 0) > 0;
    return clash ? highest + 1 : own;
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
