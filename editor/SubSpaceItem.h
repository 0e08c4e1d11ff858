#pragma once

#include "editor/ItemTypeNumber.h"
#include "editor/PropertyGraphicsItem.h"
#include "graphics/SubSpaceItem.h"

namespace wz::edit {

class SubSpaceItemHandler;

// A marker of a local frame of reference.
class SubSpaceItem : public PropertyGraphicsItem<graphics::SubSpaceItem, SubSpaceType> {
public:
    using ItemHandler = SubSpaceItemHandler;

    SubSpaceItem(graphics::SubSpaceItem& item, Id id, Id parentId);
};

} // namespace wz::edit
