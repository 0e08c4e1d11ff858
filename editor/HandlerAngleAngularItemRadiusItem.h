#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::edit {

// Sets the angle of an arc item of class G from the end of its arc, on its own radius.
template <class G>
class HandlerAngleAngularItemRadiusItem : public HandlerSubFor<G, placeAngle<G>, dragAngle<G>> {
public:
    using HandlerSubFor<G, placeAngle<G>, dragAngle<G>>::HandlerSubFor;
};

} // namespace wz::edit
