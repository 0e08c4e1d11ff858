#pragma once

#include "edit/PropertyItem.h"

#include <stack>
#include <unordered_map>
#include <vector>

namespace wz::edit {

class ItemManager;

// One linear history of changes to the items of a manager, without limit and without redo.
// A change is recorded between changeBegin() and changeEnd(): changeItem (or deleteItem)
// before an existing item first changes, createItem once a new item is registered.
class UndoManager {
public:
    // The state of one item: its saveable values, its id, its parent's id and its type, and
    // for an item about to be deleted the sibling it lay below.
    class Data {
    public:
        explicit Data(const PropertyItem& item, PropertyItem::Id above = 0);

        // Trims `values` to what the item no longer holds; true when any value is left or the
        // item's parent changed.
        bool undoDiff(const PropertyItem& item);

        PropertySet::Data values;
        PropertyItem::Id id;
        PropertyItem::Id parentId;
        int type;
        PropertyItem::Id above;
    };

    // One step: a snapshot per touched item, in the order of first touch, and the ids of
    // the items created during it.
    class DataSet {
    public:
        void clear();
        // Snapshots the item unless the step already holds it: the first snapshot is kept.
        void insert(const PropertyItem& item, PropertyItem::Id above = 0);
        std::vector<Data>::const_iterator find(PropertyItem::Id id) const;
        // True when the step holds no snapshot of the item, else the snapshot's undoDiff.
        bool undoDiff(const PropertyItem& item);
        bool isEmpty() const;
        // Trims each snapshot to what changed, read through a wrapper fetched now, and drops
        // those without change. An item gone since its snapshot keeps all its values, so that
        // undo makes it again.
        void trim(ItemManager& manager);

        std::vector<Data> items;
        std::vector<PropertyItem::Id> created;

    private:
        void reindex();

        // Position of each item's snapshot in `items`, so that touching an item is no search.
        std::unordered_map<PropertyItem::Id, std::size_t> index_;
    };

    explicit UndoManager(ItemManager& manager);

    // Closes a transaction still open, so that none of its changes is lost, and opens one.
    void changeBegin();
    void changeItem(PropertyItem& item);
    // As changeItem, noting also the item's place among its siblings, which it takes back when
    // undo makes it again. Its descendants, deleted with it, need none: they come back with it.
    void deleteItem(PropertyItem& item);
    void createItem(PropertyItem& item);
    // Pushes one step when a value or a parent really changed or an item was created.
    void changeEnd();
    // Reverts the latest step; does nothing while a transaction is open. The items that
    // existed before the step get back their parents and values, in the order of their
    // snapshots; then the items the step made are deleted.
    void undo();
    bool hasChanged() const;
    void clear();

    ItemManager& getItemManager() const;

private:
    void restore(const Data& snapshot);

    ItemManager& manager_;
    std::stack<DataSet, std::vector<DataSet>> history_;
    DataSet current_;
    bool open_ = false;
};

} // namespace wz::edit
