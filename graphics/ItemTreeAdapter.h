#pragma once

#include "graphics/DynamicListCast.h"
#include "graphics/PaintTree.h"

#include <QColor>

#include <vector>

namespace wz::graphics {

// The paint-tree operation's view of a tree of chart items of one class: a node's children
// are its child items of that class, other children (annotations) are passed over, and a
// colour reaches the item through the member function applyColor.
template <class Item, auto applyColor> class ItemTreeAdapter {
public:
    explicit ItemTreeAdapter(Item* item)
        : item_(item)
    {
    }

    void setColor(const QColor& color) const { (item_->*applyColor)(color); }
    int getLevels() const { return wz::maxLevels(*this); }

    std::vector<ItemTreeAdapter> children() const
    {
        std::vector<ItemTreeAdapter> adapters;
        for (auto* child : wz::dynamicListCast<Item>(item_->childItems()))
            adapters.emplace_back(child);
        return adapters;
    }

private:
    Item* item_;
};

} // namespace wz::graphics
