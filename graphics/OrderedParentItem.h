#pragma once

#include "graphics/BaseItem.h"
#include "graphics/DynamicListCast.h"
#include "graphics/OrderedItem.h"

#include <algorithm>
#include <map>
#include <vector>

namespace wz::graphics {

// Hands out orders to its OrderedItem children and the children sorted by order.
//
// It keeps a record of how many children hold each order, so attaching thousands of children
// costs no scan of the siblings per attach. The record follows children added and orders
// changed, and is rebuilt after any child left. A derived class that overrides itemChange
// must call this class's itemChange.
class OrderedParentItem : public virtual BaseItem {
public:
    // Exchanges the order values a and b among the children.
    virtual void updateChildOrder(int oldOrder, int newOrder);

    // The order item is to take among this item's children.
    int getInsertionOrder(OrderedItem* item) const;

    template <class T> std::vector<T*> sortedChildren() const
    {
        auto children = wz::dynamicListCast<T>(childItems());
        std::sort(children.begin(), children.end(),
            [](const T* a, const T* b) { return a->getOrder() < b->getOrder(); });
        return children;
    }

    // Called by a child's OrderedItem::notifyOrderChanged.
    void childOrderChanged(int oldOrder, int newOrder);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // How many children other than the item hold the order.
    int siblingsHolding(int order, const OrderedItem& item) const;
    // 0 when no other child is ordered.
    int highestSiblingOrder(const OrderedItem& item) const;
    int lowestFreeOrder(const OrderedItem& item) const;
    void rebuildOrderRecord() const;
    void recordOrder(int order) const;
    void forgetOrder(int order) const;

    // Order value to the number of ordered children holding it; valid only when marked so.
    mutable std::map<int, int> childOrders_;
    mutable bool childOrdersValid_ = false;
};

} // namespace wz::graphics
