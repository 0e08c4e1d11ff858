#include "edit/ItemManager.h"

namespace wz::edit {

ItemManager::~ItemManager() = default;

std::shared_ptr<PropertyItem> ItemManager::getItemOrCreate(PropertyItem::Id id, int type)
{
    if (auto item = getItem(id))
        return item;
    return createItem(id, type);
}

PropertyItem::Id ItemManager::getSiblingAbove(PropertyItem::Id)
{
    return 0;
}

void ItemManager::stackBelow(PropertyItem::Id, PropertyItem::Id)
{
}

} // namespace wz::edit
