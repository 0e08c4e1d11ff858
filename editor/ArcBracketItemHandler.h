#pragma once

#include "editor/HandlerPosition.h"

namespace wz::graphics {
class ArcBracketItem;
}

namespace wz::edit {

// The handles of an arc bracket: radius, and tips; free of a slice's angle also rotation and angle.
class ArcBracketItemHandler : public HandlerPosition {
public:
    explicit ArcBracketItemHandler(graphics::ArcBracketItem* item);
};

} // namespace wz::edit
