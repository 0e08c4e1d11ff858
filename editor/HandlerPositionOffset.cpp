/*
 * Turns a drag of the position handle into an offset and signals the change.
 */
#include "editor/HandlerPositionOffset.h"

#include "graphics/PositionChildItem.h"

namespace wz::edit {

HandlerPositionOffset::HandlerPositionOffset(graphics::PositionChildItem* item)
    : HandlerPosition(item)
    , positionChild_(item)
{
}

void HandlerPositionOffset::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!followMouse(event))
        return;
    // With the parent's point at (10, 0), a handle at (15, 5) stores (5, 5).
    positionChild_->setPositionOffsetFromParent(pos() - positionChild_->getPositionParent());
    handlerChanged();
}

} // namespace wz::edit
