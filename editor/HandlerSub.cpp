/*
 * Runs a sub-handle's drag: the mouse position becomes polar, the kind writes it to the item, and
 * the handles are placed again from the result.
 */
#include "editor/HandlerSub.h"

#include "editor/HandlerPosition.h"

namespace wz::edit {

HandlerSub::HandlerSub(HandlerPosition* positionHandler)
    : Handler(Qt::red)
    , positionHandler_(positionHandler)
{
}

graphics::BaseItem* HandlerSub::getHandledItem()
{
    // Null until addHandler has made the position handle its parent.
    auto* owner = dynamic_cast<HandlerPosition*>(parentItem());
    return owner ? owner->getHandledItem() : nullptr;
}

void HandlerSub::updateHandler()
{
    setPos(toPoint(placement()));
}

void HandlerSub::handlerChanged()
{
    updateHandler();
    positionHandler_->updateHandler();
    positionHandler_->handlerChanged();
}

void HandlerSub::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!followMouse(event))
        return;
    write(toPolar(pos()));
    handlerChanged();
}

} // namespace wz::edit
