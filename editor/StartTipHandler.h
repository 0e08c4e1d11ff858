#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::graphics {
class ArcBracketItem;
}

namespace wz::edit {

// Sets the bracket's tip length from the inner end of its start tip.
class StartTipHandler : public HandlerSubFor<graphics::ArcBracketItem, placeStartTip, dragTip> {
public:
    using HandlerSubFor::HandlerSubFor;
};

} // namespace wz::edit
