#pragma once

#include "editor/HandlerPosition.h"

namespace wz::graphics {
class PieChartItem;
}

namespace wz::edit {

// The handles of a ring slice: radius; a top-level ring also rotation.
class PieChartItemHandler : public HandlerPosition {
public:
    explicit PieChartItemHandler(graphics::PieChartItem* item);
};

} // namespace wz::edit
