#pragma once

#include "editor/HandlerPositionOffset.h"

namespace wz::graphics {
class SubSpaceItem;
}

namespace wz::edit {

// The handles of a subspace: position offset and rotation.
class SubSpaceItemHandler : public HandlerPositionOffset {
public:
    explicit SubSpaceItemHandler(graphics::SubSpaceItem* item);
};

} // namespace wz::edit
