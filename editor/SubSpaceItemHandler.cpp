/*
 * Builds a subspace's handles by adding a rotation handle to the position handle, then updating
 * once both exist.
 */
#include "editor/SubSpaceItemHandler.h"

#include "editor/HandlerRotationRotationChildItem.h"
#include "graphics/SubSpaceItem.h"

namespace wz::edit {

SubSpaceItemHandler::SubSpaceItemHandler(graphics::SubSpaceItem* item)
    : HandlerPositionOffset(item)
{
    addHandler(new HandlerRotationRotationChildItem(this, item));
    updateHandler();
}

} // namespace wz::edit
