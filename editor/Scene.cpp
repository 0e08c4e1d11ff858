#include "editor/Scene.h"

#include "editor/GraphicsItemManager.h"
#include "editor/Handler.h"
#include "graphics/BaseItem.h"

#include <algorithm>

namespace wz::edit {

void Scene::Handlers::clearDelete()
{
    for (Handler* handler : list_)
        delete handler;
    list_.clear();
}

Scene::Handlers::List::iterator Scene::Handlers::find(QGraphicsItem* item)
{
    return std::find_if(list_.begin(), list_.end(), [item](Handler* handler) {
        return static_cast<QGraphicsItem*>(handler->getHandledItem()) == item;
    });
}

Scene::Scene(GraphicsItemManager* manager, QObject* parent)
    : QGraphicsScene(parent)
    , manager_(manager)
    , undoManager_(*manager)
{
    setSceneRect(-500, -500, 1000, 1000);
    manager_->setScene(*this);
}

Scene::~Scene() = default;

bool Scene::hasChanged() const
{
    return undoManager_.hasChanged();
}

void Scene::deleteItemHandler(QGraphicsItem* item)
{
    const auto found = handlers_.find(item);
    if (found == handlers_.end())
        return;
    delete *found;
    handlers_.erase(found);
}

void Scene::slotMoveHandlerStart(QGraphicsItem* item)
{
    undoManager_.changeBegin();
    if (const auto editable = manager_->getItem(item))
        undoManager_.changeItem(*editable);
}

void Scene::slotMoveHandlerEnd(QGraphicsItem*)
{
    undoManager_.changeEnd();
    emit signalSceneChanged();
}

void Scene::reset()
{
    handlers_.clearDelete();
    manager_->reset();
    undoManager_.clear();
    emit signalHandlerChanged();
}

} // namespace wz::edit
