#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::graphics {
class ArcTextItem;
}

namespace wz::edit {

// Sets the arc text's radius and rotation in one drag.
class RadiusRotationHandler
    : public HandlerSubFor<graphics::ArcTextItem, placeRadiusRotation, dragRadiusRotation> {
public:
    using HandlerSubFor::HandlerSubFor;
};

} // namespace wz::edit
