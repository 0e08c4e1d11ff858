#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::graphics {
class RotationChildItem;
}

namespace wz::edit {

// Turns an item without a radius by its rotation offset from the parent; it sits a fixed distance
// out.
class HandlerRotationRotationChildItem
    : public HandlerSubFor<graphics::RotationChildItem, placeRotationOffset, dragRotationOffset> {
public:
    using HandlerSubFor::HandlerSubFor;
};

} // namespace wz::edit
