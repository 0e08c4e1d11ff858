#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::edit {

// Sets the radius offset from the parent of an arc item of class G; it sits on the outer radius
// halfway along its arc and snaps back there.
template <class G>
class HandlerRadiusAngularItemRadiusChildItem
    : public HandlerSubFor<G, placeRadius<G>, dragRadius<G>> {
public:
    using HandlerSubFor<G, placeRadius<G>, dragRadius<G>>::HandlerSubFor;
};

} // namespace wz::edit
