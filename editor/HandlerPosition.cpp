/*
 * Ties the yellow handle to its item in both directions: updateHandler copies the item's position
 * to the handle, and a drag copies it back and signals the scene. Sub-handles follow a drag as
 * child items, without being placed again.
 */
#include "editor/HandlerPosition.h"

#include "editor/HandlerSub.h"
#include "editor/Scene.h"
#include "graphics/BaseItem.h"

namespace wz::edit {

HandlerPosition::HandlerPosition(graphics::BaseItem* item)
    : Handler(Qt::yellow)
    , item_(item)
{
    if (QGraphicsScene* itemScene = item->scene()) {
        // Added explicitly because a top-level item has no parent that would bring the handle into
        // the scene.
        itemScene->addItem(this);
        setParentItem(item->parentItem());
    }
    // Above the item and its siblings, not behind the parent it shares with them.
    setFlag(ItemStacksBehindParent, false);
}

void HandlerPosition::addHandler(HandlerSub* sub)
{
    sub->setParentItem(this);
    subs_.push_back(sub);
}

void HandlerPosition::updateHandler()
{
    setFlag(ItemIgnoresTransformations, item_->getIgnoreTransformations());
    setPos(item_->pos());
    for (HandlerSub* sub : subs_)
        sub->updateHandler();
}

void HandlerPosition::handlerChanged()
{
    if (auto* editScene = qobject_cast<Scene*>(scene()))
        emit editScene->signalHandlerChanged();
}

void HandlerPosition::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!followMouse(event))
        return;
    item_->setPos(pos());
    handlerChanged();
}

} // namespace wz::edit
