#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

class OrderedParentItem;

// An item placed among its siblings by an order number.
class OrderedItem : public virtual BaseItem {
public:
    // The highest order an item takes, the order field's upper bound, so that one past it
    // still fits an int.
    static constexpr int HIGHEST_ORDER = 999999999;

    virtual int getOrder() const = 0;
    // Clamps to 0..HIGHEST_ORDER, exchanges the order with a sibling through the parent, and
    // stores it.
    virtual void setOrder(int order) = 0;
    // Only stores the order.
    virtual void changeOrder(int order) = 0;

    OrderedParentItem* getOrderedParentItem() const;
    void updateParentOrder(int oldOrder, int newOrder);
    void updateOrderFromParentAddToParent();

protected:
    // Every implementation of changeOrder calls this once it has stored a different order,
    // so the parent's record of its children's orders stays right.
    void notifyOrderChanged(int oldOrder, int newOrder);
};

} // namespace wz::graphics
