#pragma once

#include "editor/HandlerPosition.h"

namespace wz::graphics {
class PositionChildItem;
}

namespace wz::edit {

// The position handle of an item placed as an offset from the point its parent offers: a
// drag sets that offset.
class HandlerPositionOffset : public HandlerPosition {
public:
    explicit HandlerPositionOffset(graphics::PositionChildItem* item);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    graphics::PositionChildItem* positionChild_;
};

} // namespace wz::edit
