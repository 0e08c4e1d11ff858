#include "graphics/CountItem.h"

#include <unordered_set>

namespace wz::graphics {

namespace {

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
    auto const roots = std::move(layouts.roots);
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
    qint64 const old = count_;
    count_ = count;
    updateCount(old, count);
}

qint64 CountItem::getTotal() const
{
    return total_;
}

void CountItem::updateCount(qint64 oldValue, qint64 newValue)
{
    total_ += newValue - oldValue;
    if (auto* parent = getCountParent())
        parent->updateCount(oldValue, newValue);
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
        updateCountFromParent(total_);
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

} // namespace wz::graphics
