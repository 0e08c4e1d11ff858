#pragma once

#include "editor/HandlerGeometry.h"
#include "editor/HandlerSubFor.h"

namespace wz::graphics {
class ArcBracketItem;
}

namespace wz::edit {

// Sets the bracket's tip length from the inner end of its end tip.
class EndTipHandler : public HandlerSubFor<graphics::ArcBracketItem, placeEndTip, dragTip> {
public:
    using HandlerSubFor::HandlerSubFor;
};

} // namespace wz::edit
