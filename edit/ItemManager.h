#pragma once

#include "edit/PropertyItem.h"

#include <memory>

namespace wz::edit {

// Finds, creates and deletes the editable items of a chart by id and type. Every request
// gives a new editable item; callers keep ids, not items.
class ItemManager {
public:
    virtual ~ItemManager();

    // Empty when no item has the id.
    virtual std::shared_ptr<PropertyItem> getItem(PropertyItem::Id id) = 0;
    // A new item under a new id; empty when the type cannot be made.
    virtual std::shared_ptr<PropertyItem> createItem(int type) = 0;
    virtual std::shared_ptr<PropertyItem> createItem(PropertyItem::Id id, int type) = 0;
    virtual void deleteItem(PropertyItem::Id id) = 0;

    // Creates the item under that id only when there is none.
    virtual std::shared_ptr<PropertyItem> getItemOrCreate(PropertyItem::Id id, int type);

    // The sibling directly above the item among those whose stacking follows the order they
    // joined their parent; 0 for none, and always 0 here.
    virtual PropertyItem::Id getSiblingAbove(PropertyItem::Id id);
    // Puts the item directly below that sibling; nothing here, or when they are no siblings.
    virtual void stackBelow(PropertyItem::Id id, PropertyItem::Id sibling);
};

} // namespace wz::edit
