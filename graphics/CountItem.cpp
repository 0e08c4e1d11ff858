#include "graphics/CountItem.h"

#include "graphics/DynamicListCast.h"
#include "graphics/SaturatedAdd.h"

#include <limits>
#include <unordered_set>

namespace wz::graphics {

namespace {

constexpr qint64 LARGEST = std::numeric_limits<qint64>::max();

// Count roots that need a layout once the last deferral ends.
struct DeferredLayouts {
    int depth = 0;
    std::unordered_set<CountItem*> roots;
};

// Never destroyed: items that die during static destruction still unregister here.
DeferredLayouts& deferredLayouts()
{
    static auto* layouts = new DeferredLayouts;
    return *layouts;
}

} // namespace

CountItem::LayoutDeferral::LayoutDeferral()
{
    ++deferredLayouts().depth;
}

CountItem::LayoutDeferral::~LayoutDeferral()
{
    auto& layouts = deferredLayouts();
    if (--layouts.depth > 0)
        return;
    const auto roots = std::move(layouts.roots);
    layouts.roots.clear();
    // A noted root that has been attached since is laid out with the tree it joined.
    for (auto* root : roots) {
        if (!root->getCountParent())
            root->updateCountFromParent();
    }
}

CountItem::~CountItem()
{
    deferredLayouts().roots.erase(this);
}

qint64 CountItem::getCount() const
{
    return count_;
}

void CountItem::setCount(qint64 count)
{
    count = std::max<qint64>(count, 0);
    if (count == count_)
        return;
    const qint64 old = count_;
    count_ = count;
    updateCount(old, count);
}

qint64 CountItem::getTotal() const
{
    return total_;
}

double CountItem::getTotalF() const
{
    if (total_ < LARGEST)
        return double(total_);
    double sum = double(count_);
    for (const auto* child : dynamicListCast<CountItem>(childItems()))
        sum += child->getTotalF();
    return sum;
}

// A saturated total only grows by a growing part; a shrinking one may bring it back below
// the limit.
void CountItem::updateCount(qint64 oldValue, qint64 newValue)
{
    const qint64 oldTotal = total_;
    if (!saturated_)
        setTotal(total_ - oldValue, newValue);
    else if (newValue < oldValue)
        sumTotal();
    if (auto* parent = getCountParent())
        parent->updateCount(oldTotal, total_);
    else
        updateCountFromParent();
}

CountItem* CountItem::getCountParent() const
{
    return dynamic_cast<CountItem*>(parentItem());
}

void CountItem::updateCountFromParent()
{
    auto& layouts = deferredLayouts();
    if (layouts.depth > 0)
        layouts.roots.insert(this);
    else
        updateCountFromParent(getTotalF());
}

void CountItem::updateCountFromParentAddToParent()
{
    if (auto* parent = getCountParent())
        parent->updateCount(0, total_);
}

void CountItem::updateCountFromParentRemoveFromParent(CountItem* formerParent)
{
    if (!formerParent)
        return;
    updateCountFromParent();
    formerParent->updateCount(total_, 0);
}

// The total becomes sum + part, both 0 or more, noting whether that went past the limit.
void CountItem::setTotal(qint64 sum, qint64 part)
{
    saturated_ = part > LARGEST - sum;
    total_ = saturatedAdd(sum, part);
}

void CountItem::sumTotal()
{
    setTotal(0, count_);
    for (const auto* child : dynamicListCast<CountItem>(childItems())) {
        if (saturated_)
            return;
        setTotal(total_, child->total_);
    }
}

} // namespace wz::graphics
