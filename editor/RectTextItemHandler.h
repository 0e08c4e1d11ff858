#pragma once

#include "editor/HandlerPositionOffset.h"

namespace wz::graphics {
class RectTextItem;
}

namespace wz::edit {

// The handles of a rect text: position offset and rotation.
class RectTextItemHandler : public HandlerPositionOffset {
public:
    explicit RectTextItemHandler(graphics::RectTextItem* item);
};

} // namespace wz::edit
