#pragma once

#include "edit/ItemManager.h"
#include "tests/edit/SliceWrapper.h"

#include <QGraphicsScene>

#include <map>
#include <memory>
#include <set>

namespace wz::test {

// The registry of the slices of one scene, as the editor's registry behaves: every request
// gives a fresh wrapper, and an id deleted can be made again. The slice keeps its id as item
// data, and the scene owns the slices. It makes slices under SliceWrapper's type and under
// OtherType, except the types the test refuses.
class SliceManager : public edit::ItemManager {
public:
    using Id = edit::PropertyItem::Id;

    static constexpr int OtherType = SliceWrapper::TypeId + 1;

    explicit SliceManager(QGraphicsScene& scene)
        : scene_(scene)
    {
    }

    std::shared_ptr<edit::PropertyItem> getItem(Id id) override
    {
        const auto found = slices_.find(id);
        if (found == slices_.end())
            return {};
        const Entry& entry = found->second;
        return std::make_shared<SliceWrapper>(
            *entry.slice, id, parentIdOf(*entry.slice), entry.type);
    }

    std::shared_ptr<edit::PropertyItem> createItem(int type) override
    {
        return createItem(nextId_, type);
    }

    std::shared_ptr<edit::PropertyItem> createItem(Id id, int type) override
    {
        if ((type != SliceWrapper::TypeId && type != OtherType) || refused.count(type)
            || slices_.count(id))
            return {};
        auto* slice = new graphics::PieChartTextItem;
        slice->setData(0, id);
        scene_.addItem(slice);
        slices_[id] = { slice, type };
        nextId_ = std::max(nextId_, id + 1);
        ++created;
        return getItem(id);
    }

    // Deletes the slice with the slices below it; an unknown id is ignored.
    void deleteItem(Id id) override
    {
        const auto found = slices_.find(id);
        if (found == slices_.end())
            return;
        forgetBelow(*found->second.slice);
        delete found->second.slice;
        slices_.erase(found);
    }

    std::shared_ptr<SliceWrapper> slice(Id id)
    {
        return std::static_pointer_cast<SliceWrapper>(getItem(id));
    }

    graphics::PieChartTextItem& chartItem(Id id) { return *slices_.at(id).slice; }

    bool holds(Id id) const { return slices_.count(id) != 0; }

    int created = 0;
    std::set<int> refused;

private:
    struct Entry {
        graphics::PieChartTextItem* slice;
        int type;
    };

    static Id parentIdOf(const QGraphicsItem& item)
    {
        return item.parentItem() ? item.parentItem()->data(0).toLongLong() : 0;
    }

    // The slices below a deleted one go with it; their ids are forgotten.
    void forgetBelow(const QGraphicsItem& item)
    {
        for (QGraphicsItem* child : item.childItems()) {
            forgetBelow(*child);
            slices_.erase(child->data(0).toLongLong());
        }
    }

    QGraphicsScene& scene_;
    std::map<Id, Entry> slices_;
    Id nextId_ = 1;
};

} // namespace wz::test
