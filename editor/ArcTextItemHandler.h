#pragma once

#include "editor/HandlerPosition.h"

namespace wz::graphics {
class ArcTextItem;
}

namespace wz::edit {

// The handles of an arc text: one that sets radius and rotation.
class ArcTextItemHandler : public HandlerPosition {
public:
    explicit ArcTextItemHandler(graphics::ArcTextItem* item);
};

} // namespace wz::edit
