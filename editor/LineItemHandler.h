#pragma once

#include "editor/HandlerPositionOffset.h"

namespace wz::graphics {
class LineItem;
}

namespace wz::edit {

// The handles of a line: position offset and end point.
class LineItemHandler : public HandlerPositionOffset {
public:
    explicit LineItemHandler(graphics::LineItem* item);
};

} // namespace wz::edit
