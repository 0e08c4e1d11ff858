#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::graphics {
class LineItem;
}

namespace wz::edit {

// Moves the line's end point where it is shown, after the line's rotation.
class LineItemEndHandler : public HandlerSubFor<graphics::LineItem, placeLineEnd, dragLineEnd> {
public:
    using HandlerSubFor::HandlerSubFor;
};

} // namespace wz::edit
