/*
 * Adds a rotation handle to the inherited position-offset set, then calls updateHandler() once
 * both are there.
 */
#include "editor/RectTextItemHandler.h"

#include "editor/HandlerRotationRotationChildItem.h"
#include "graphics/RectTextItem.h"

namespace wz::edit {

RectTextItemHandler::RectTextItemHandler(graphics::RectTextItem* item)
    : HandlerPositionOffset(item)
{
    addHandler(new HandlerRotationRotationChildItem(this, item));
    updateHandler();
}

} // namespace wz::edit
