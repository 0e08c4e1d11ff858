#include "edit/UndoManager.h"

#include "edit/ItemManager.h"

#include <unordered_set>
#include <utility>

namespace wz::edit {

UndoManager::Data::Data(const PropertyItem& item, PropertyItem::Id above)
    : values(item)
    , id(item.getId())
    , parentId(item.getParentId())
    , type(item.getType())
    , above(above)
{
}

bool UndoManager::Data::undoDiff(const PropertyItem& item)
{
    // The values come first because the call also trims them; with the parent test in front, a
    // moved item would keep its unchanged values too.
    return values.undoDiff(item) || parentId != item.getParentId();
}

void UndoManager::DataSet::clear()
{
    items.clear();
    created.clear();
    index_.clear();
}

void UndoManager::DataSet::insert(const PropertyItem& item, PropertyItem::Id above)
{
    if (index_.emplace(item.getId(), items.size()).second)
        items.emplace_back(item, above);
}

std::vector<UndoManager::Data>::const_iterator UndoManager::DataSet::find(PropertyItem::Id id) const
{
    const auto found = index_.find(id);
    return found == index_.end() ? items.end() : items.begin() + found->second;
}

bool UndoManager::DataSet::undoDiff(const PropertyItem& item)
{
    const auto found = index_.find(item.getId());
    return found == index_.end() || items[found->second].undoDiff(item);
}

bool UndoManager::DataSet::isEmpty() const
{
    return items.empty() && created.empty();
}

void UndoManager::DataSet::trim(ItemManager& manager)
{
    std::vector<Data> changed;
    changed.reserve(items.size());
    for (Data& snapshot : items) {
        const auto item = manager.getItem(snapshot.id);
        if (!item || snapshot.undoDiff(*item))
            changed.push_back(std::move(snapshot));
    }
    items = std::move(changed);
    reindex();
}

void UndoManager::DataSet::reindex()
{
    index_.clear();
    for (std::size_t position = 0; position < items.size(); ++position)
        index_.emplace(items[position].id, position);
}

UndoManager::UndoManager(ItemManager& manager)
    : manager_(manager)
{
}

void UndoManager::changeBegin()
{
    if (open_)
        changeEnd();
    current_.clear();
    open_ = true;
}

void UndoManager::changeItem(PropertyItem& item)
{
    current_.insert(item);
}

void UndoManager::deleteItem(PropertyItem& item)
{
    current_.insert(item, manager_.getSiblingAbove(item.getId()));
}

void UndoManager::createItem(PropertyItem& item)
{
    current_.created.push_back(item.getId());
}

void UndoManager::changeEnd()
{
    current_.trim(manager_);
    if (!current_.isEmpty())
        history_.push(std::move(current_));
    // A moved-from set has no guaranteed content, so it is emptied before the next use.
    current_.clear();
    open_ = false;
}

void UndoManager::undo()
{
    if (open_ || history_.empty())
        return;
    const DataSet step = std::move(history_.top());
    history_.pop();
    // An item the step made goes away with what hangs below it; detaching it first would lay
    // out its whole subtree again, for each item of a chain.
    const std::unordered_set<PropertyItem::Id> created(step.created.begin(), step.created.end());
    for (const Data& snapshot : step.items) {
        if (created.count(snapshot.id) == 0)
            restore(snapshot);
    }
    for (const PropertyItem::Id id : step.created)
        manager_.deleteItem(id);
}

bool UndoManager::hasChanged() const
{
    return !history_.empty();
}

void UndoManager::clear()
{
    history_ = {};
}

ItemManager& UndoManager::getItemManager() const
{
    return manager_;
}

// An item of a type the manager can no longer make is skipped; the rest of the step is
// restored all the same.
void UndoManager::restore(const Data& snapshot)
{
    const auto item = manager_.getItemOrCreate(snapshot.id, snapshot.type);
    if (!item)
        return;
    const auto parent = manager_.getItem(snapshot.parentId);
    item->setParent(parent.get());
    manager_.stackBelow(snapshot.id, snapshot.above);
    // What an item offers follows its parent: the values go through a wrapper of the item as
    // it hangs now.
    if (const auto placed = manager_.getItem(snapshot.id))
        placed->set(snapshot.values);
}

} // namespace wz::edit
