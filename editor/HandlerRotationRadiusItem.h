#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::graphics {
class RadiusItem;
}

namespace wz::edit {

// Turns an item with a radius; it sits on the item's outer radius in the direction of its rotation.
class HandlerRotationRadiusItem
    : public HandlerSubFor<graphics::RadiusItem, placeRotation, dragRotation> {
public:
    using HandlerSubFor::HandlerSubFor;
};

} // namespace wz::edit
