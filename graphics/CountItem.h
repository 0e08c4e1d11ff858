#pragma once

#include "graphics/BaseItem.h"

#include <QtGlobal>

namespace wz::graphics {

// An item with its own count and the total of its subtree. Every change travels up to the
// root of the count tree, which then lays the whole tree out once.
class CountItem : public virtual BaseItem {
public:
    // While at least one deferral lives, count roots note that they need a layout instead of
    // laying their tree out; the last deferral to end lays each noted tree out once. The
    // result equals laying out after every step, without its quadratic cost for a batch of
    // attaches. User-interface thread only.
    class LayoutDeferral {
    public:
        LayoutDeferral();
        ~LayoutDeferral();
        LayoutDeferral(const LayoutDeferral&) = delete;
        LayoutDeferral& operator=(const LayoutDeferral&) = delete;
    };

    ~CountItem() override;

    // Lays this item's subtree out given the tree root's getTotalF().
    virtual void updateCountFromParent(double rootTotal) = 0;

    qint64 getCount() const;
    // A negative count becomes 0.
    void setCount(qint64 count);
    // The count of the whole subtree: own count plus the totals of the count children, held
    // at the largest 64-bit value when they add up to more.
    qint64 getTotal() const;
    // The total in floating point; one held at the largest value is summed from its parts
    // again, so that the shares of a saturated chart keep their proportion.
    double getTotalF() const;

    // One part of the total, the own count or a count child's total, went from oldValue to
    // newValue; the parent learns how this item's total went.
    void updateCount(qint64 oldValue, qint64 newValue);
    CountItem* getCountParent() const;
    // Lays the subtree out as a whole chart (deferred while a LayoutDeferral lives).
    void updateCountFromParent();
    void updateCountFromParentAddToParent();
    // Run by BaseItem::removeFromParent once the item is detached from formerParent.
    void updateCountFromParentRemoveFromParent(CountItem* formerParent);

private:
    void setTotal(qint64 sum, qint64 part);
    void sumTotal();

    qint64 count_ = 0;
    qint64 total_ = 0;
    // The parts add up to more than the total holds, so a shrinking part cannot be taken
    // off it: the parts are summed again instead.
    bool saturated_ = false;
};

} // namespace wz::graphics
