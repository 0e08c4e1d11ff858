#include "editor/GraphicsItemManager.h"

#include "edit/UndoManager.h"
#include "editor/LoadJson.h"
#include "editor/Scene.h"
#include "graphics/BaseItem.h"
#include "graphics/CountItem.h"

#include <QGraphicsItem>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace wz::edit {

PropertyItem::Id GraphicsItemManager::IdGenerator::registerId(PropertyItem::Id id)
{
    // Ids can arrive out of order: after 7, registering 3 leaves the last id at 7, and the next
    // fresh one is 8. An id just drawn from newId already equals the last one and changes nothing.
    last_ = std::max(last_, id);
    return id;
}

GraphicsItemManager::GraphicsItemManager() = default;

GraphicsItemManager::~GraphicsItemManager() = default;

std::shared_ptr<PropertyItem> GraphicsItemManager::getItem(PropertyItem::Id id)
{
    QGraphicsItem* item = getGraphicsItem(id);
    return item ? getItem(item, id) : nullptr;
}

std::shared_ptr<PropertyItem> GraphicsItemManager::createItem(int type)
{
    return addToScene(buildMappedItem(type));
}

std::shared_ptr<PropertyItem> GraphicsItemManager::createItem(PropertyItem::Id id, int type)
{
    return addToScene(buildMappedItem(id, type));
}

// An unknown type takes no id, so the ids of a load stay 1, 2, ... over the items it makes.
QGraphicsItem* GraphicsItemManager::buildMappedItem(int type)
{
    return findType(type) ? buildMappedItem(generator_.newId(), type) : nullptr;
}

QGraphicsItem* GraphicsItemManager::buildMappedItem(PropertyItem::Id id, int type)
{
    // 0 is getId's answer for an unmapped item, so it can't serve as an id. The duplicate check
    // comes before the build, so a refused call leaves no item behind without an owner.
    if (id <= 0 || items_.left.count(id) != 0)
        return nullptr;
    QGraphicsItem* item = buildItem(type);
    // The id is registered only once an item exists, so a failed build with id 50 doesn't push the
    // next fresh id to 51.
    if (item)
        items_.insert(Map::value_type(generator_.registerId(id), item));
    return item;
}

std::shared_ptr<PropertyItem> GraphicsItemManager::addToScene(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    scene_->addItem(item);
    return getItem(item);
}

void GraphicsItemManager::deleteItem(PropertyItem::Id id)
{
    QGraphicsItem* item = getGraphicsItem(id);
    if (!item)
        return;
    if (const auto wrapper = getItem(item, id))
        wrapper->setParent(nullptr);
    // Deleting a QGraphicsItem deletes its children with it, so their entries have to go while the
    // pointers are still valid.
    unmapDescendants(item);
    scene_->deleteItemHandler(item);
    items_.left.erase(id);
    delete item;
}

// Without recursion: a chain may be as deep as a file makes it.
void GraphicsItemManager::unmapDescendants(QGraphicsItem* item)
{
    const QList<QGraphicsItem*> top = item->childItems();
    std::vector<QGraphicsItem*> pending(top.begin(), top.end());
    while (!pending.empty()) {
        QGraphicsItem* descendant = pending.back();
        pending.pop_back();
        // Erase gives 0 for a child that isn't registered; its own children are still walked, so a
        // registered item further down loses its entry too.
        if (items_.right.erase(descendant) != 0)
            scene_->deleteItemHandler(descendant);
        const QList<QGraphicsItem*> children = descendant->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

PropertyItem::Id GraphicsItemManager::getSiblingAbove(PropertyItem::Id id)
{
    QGraphicsItem* item = getGraphicsItem(id);
    if (!item)
        return 0;
    const QList<QGraphicsItem*> siblings = siblingsBottomFirst(*item);
    for (int position = siblings.indexOf(item) + 1; position < siblings.size(); ++position) {
        QGraphicsItem* sibling = siblings[position];
        const PropertyItem::Id siblingId = getId(sibling);
        // The stacking puts a higher z above whatever the order.
        if (siblingId != 0)
            return sibling->zValue() == item->zValue() ? siblingId : 0;
    }
    return 0;
}

void GraphicsItemManager::stackBelow(PropertyItem::Id id, PropertyItem::Id sibling)
{
    QGraphicsItem* item = getGraphicsItem(id);
    QGraphicsItem* above = getGraphicsItem(sibling);
    if (item && above && item != above && item->parentItem() == above->parentItem())
        item->stackBefore(above);
}

// The toolkit gives a parent's children in stacking order, but the top-level items only
// within the whole scene's.
QList<QGraphicsItem*> GraphicsItemManager::siblingsBottomFirst(QGraphicsItem& item) const
{
    if (QGraphicsItem* parent = item.parentItem())
        return parent->childItems();
    const QList<QGraphicsItem*> all = scene_->itemsTopMostFirst();
    QList<QGraphicsItem*> topLevel;
    for (auto each = all.rbegin(); each != all.rend(); ++each) {
        if (!(*each)->parentItem())
            topLevel.append(*each);
    }
    return topLevel;
}

GraphicsItemManager::BaseItemType* GraphicsItemManager::findType(int type) const
{
    const auto found = types_.find(type);
    return found == types_.end() ? nullptr : found->second.get();
}

QGraphicsItem* GraphicsItemManager::buildItem(int type)
{
    BaseItemType* itemType = findType(type);
    return itemType ? itemType->buildItem() : nullptr;
}

std::shared_ptr<PropertyItem> GraphicsItemManager::getItem(QGraphicsItem* item)
{
    // An unmapped item is still wrapped, with id 0, if its kind is registered.
    return getItem(item, getId(item));
}

std::shared_ptr<PropertyItem> GraphicsItemManager::getItem(QGraphicsItem* item, PropertyItem::Id id)
{
    if (!item)
        return nullptr;
    // A top-level item has a null parent, which the map never holds, so its parent id comes out as
    // 0.
    const PropertyItem::Id parentId = getId(item->parentItem());
    // Kinds are tried in ascending type number, so an item whose class fits two of them through
    // inheritance is wrapped as the lower-numbered one.
    for (const auto& entry : types_) {
        if (auto wrapper = entry.second->wrapItem(*item, id, parentId))
            return wrapper;
    }
    return nullptr;
}

PropertyItem::Id GraphicsItemManager::getId(QGraphicsItem* item) const
{
    const auto found = items_.right.find(item);
    return found == items_.right.end() ? 0 : found->second;
}

Handler* GraphicsItemManager::getItemHandler(QGraphicsItem* item)
{
    for (const auto& entry : types_) {
        if (Handler* handler = entry.second->itemHandler(item))
            return handler;
    }
    return nullptr;
}

bool GraphicsItemManager::isSelectable(QGraphicsItem* item)
{
    // Goes by the item's class alone, so an item outside the map can count as selectable too.
    return std::any_of(types_.begin(), types_.end(),
        [item](const auto& entry) { return entry.second->isItem(item); });
}

QGraphicsItem* GraphicsItemManager::getGraphicsItem(PropertyItem::Id id) const
{
    const auto found = items_.left.find(id);
    return found == items_.left.end() ? nullptr : found->second;
}

QGraphicsItem* GraphicsItemManager::getGraphicsItem(const std::shared_ptr<PropertyItem>& item) const
{
    return item ? getGraphicsItem(item->getId()) : nullptr;
}

void GraphicsItemManager::reset()
{
    items_.clear();
    generator_.reset();
    scene_->clear();
}

QJsonArray GraphicsItemManager::toJson()
{
    QJsonArray records;
    const QList<QGraphicsItem*> sceneItems = scene_->itemsTopMostFirst();
    for (QGraphicsItem* item : sceneItems) {
        const PropertyItem::Id id = getId(item);
        // Handles lie in the scene without being mapped, and this keeps them out of the records.
        if (id == 0)
            continue;
        if (const auto wrapper = getItem(item, id))
            records.append(wrapper->getJsonValue());
    }
    return records;
}

std::vector<QGraphicsItem*> GraphicsItemManager::fromJson(
    const QJsonArray& array, UndoManager* undoManager)
{
    // Makes the items outside the scene, noting them in the order made.
    class Adapter {
    public:
        Adapter(GraphicsItemManager& manager, UndoManager* undoManager,
            std::vector<QGraphicsItem*>& made)
            : manager_(manager)
            , undoManager_(undoManager)
            , made_(made)
        {
        }

        std::shared_ptr<PropertyItem> createItem(int type)
        {
            QGraphicsItem* item = manager_.buildMappedItem(type);
            if (!item)
                return nullptr;
            made_.push_back(item);
            auto wrapper = manager_.getItem(item);
            if (undoManager_)
                undoManager_->createItem(*wrapper);
            return wrapper;
        }
        void setParent(PropertyItem::Id id, PropertyItem::Id parentId)
        {
            const auto item = manager_.getItem(id);
            const auto parent = manager_.getItem(parentId);
            if (!item || !parent)
                return;
            if (undoManager_)
                undoManager_->changeItem(*item);
            // Before the attach, which builds on them, and while the item still has the leaves.
            item->set(droppedValues(item->getType(), parent->getType()));
            item->setParent(parent.get());
        }

    private:
        const PropertySet::Data& droppedValues(int type, int parentType)
        {
            const auto kinds = std::make_pair(type, parentType);
            auto found = dropped_.find(kinds);
            if (found == dropped_.end()) {
                const PropertySet::Data values = manager_.valuesDroppedBelow(type, parentType);
                found = dropped_.emplace(kinds, values).first;
            }
            return found->second;
        }

        GraphicsItemManager& manager_;
        UndoManager* undoManager_;
        std::vector<QGraphicsItem*>& made_;
        // By the kinds of item and parent.
        std::map<std::pair<int, int>, PropertySet::Data> dropped_;
    };

    std::vector<QGraphicsItem*> made;
    {
        // Each tree is laid out once, not after every attach.
        const graphics::CountItem::LayoutDeferral deferral;
        loadJson(Adapter(*this, undoManager, made), array);
    }
    // A later top-level item enters the scene first, so an earlier record ends above it, as
    // it lay when it was saved; the children come with their trees.
    for (auto item = made.rbegin(); item != made.rend(); ++item) {
        if (!(*item)->parentItem())
            scene_->addItem(*item);
    }
    return made;
}

// Found on a new pair of items outside the scene, so the loaded parent's tree is untouched.
PropertySet::Data GraphicsItemManager::valuesDroppedBelow(int type, int parentType)
{
    const std::unique_ptr<QGraphicsItem> parent(buildItem(parentType));
    const std::unique_ptr<QGraphicsItem> child(buildItem(type));
    auto* parentBase = dynamic_cast<graphics::BaseItem*>(parent.get());
    if (!parentBase || !child)
        return {};
    PropertySet::Data dropped(*getItem(child.get(), 0));
    parentBase->addChild(child.get());
    for (const auto& kept : PropertySet::Data(*getItem(child.get(), 0)).values)
        dropped.values.erase(kept.first);
    return dropped;
}

bool GraphicsItemManager::checkInvariants() const
{
    // Holds between calls but not in the middle of fromJson, whose items are mapped before they
    // enter the scene.
    return std::all_of(items_.left.begin(), items_.left.end(), [this](const auto& entry) {
        return entry.first >= 1 && entry.first <= generator_.getLast()
            && entry.second->scene() == scene_;
    });
}

} // namespace wz::edit
