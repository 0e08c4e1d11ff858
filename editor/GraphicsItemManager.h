#pragma once

#include "edit/ItemManager.h"

#include <QJsonArray>

#include <boost/bimap.hpp>
#include <boost/bimap/unordered_set_of.hpp>

#include <map>
#include <memory>
#include <vector>

class QGraphicsItem;

namespace wz::edit {

class Handler;
class Scene;
class UndoManager;

// The item registry of an editing scene: hands out item ids, maps them both ways to scene
// items, knows the editable kinds by type number and wraps a scene item in a new editable
// item on every request. The scene owns the items; the map only names them.
class GraphicsItemManager : public ItemManager {
public:
    class IdGenerator {
    public:
        void reset() { last_ = 0; }
        PropertyItem::Id newId() { return ++last_; }
        // Keeps later fresh ids above one taken from elsewhere.
        PropertyItem::Id registerId(PropertyItem::Id id);
        PropertyItem::Id getLast() const { return last_; }

    private:
        PropertyItem::Id last_ = 0;
    };

    // One editable kind.
    class BaseItemType {
    public:
        virtual ~BaseItemType() = default;
        // A new chart item of the kind, in no scene and owned by the caller.
        virtual QGraphicsItem* buildItem() = 0;
        // Empty when the item is not of the kind.
        virtual std::shared_ptr<PropertyItem> wrapItem(
            QGraphicsItem& item, PropertyItem::Id id, PropertyItem::Id parentId)
            = 0;
        // A new handle set owned by the caller, or null.
        virtual Handler* itemHandler(QGraphicsItem* item) = 0;
        virtual bool isItem(QGraphicsItem* item) = 0;
    };

    // The kind of editable class T over its chart class T::Graphics; an item of a subclass
    // counts as of the kind.
    template <class T> class ItemType : public BaseItemType {
    public:
        using Graphics = typename T::Graphics;

        QGraphicsItem* buildItem() override { return new Graphics(); }
        std::shared_ptr<PropertyItem> wrapItem(
            QGraphicsItem& item, PropertyItem::Id id, PropertyItem::Id parentId) override
        {
            auto* graphics = dynamic_cast<Graphics*>(&item);
            return graphics ? std::make_shared<T>(*graphics, id, parentId) : nullptr;
        }
        Handler* itemHandler(QGraphicsItem* item) override
        {
            auto* graphics = dynamic_cast<Graphics*>(item);
            return graphics ? new typename T::ItemHandler(graphics) : nullptr;
        }
        bool isItem(QGraphicsItem* item) override { return dynamic_cast<Graphics*>(item); }
    };

    GraphicsItemManager();
    ~GraphicsItemManager() override;

    void setScene(Scene& scene) { scene_ = &scene; }
    template <class T> void registerType() { types_[T::TypeId] = std::make_shared<ItemType<T>>(); }

    std::shared_ptr<PropertyItem> getItem(PropertyItem::Id id) override;
    // Empty, taking no id, for an unknown type.
    std::shared_ptr<PropertyItem> createItem(int type) override;
    // Empty, with nothing added, when the id is mapped already or the type is unknown.
    std::shared_ptr<PropertyItem> createItem(PropertyItem::Id id, int type) override;
    // Erases the ids of the item's registered descendants too, and drops their handles,
    // before the scene item goes: no entry ever names a deleted item.
    void deleteItem(PropertyItem::Id id) override;
    // Siblings of equal z stack in the order they joined their parent; handles do not count.
    PropertyItem::Id getSiblingAbove(PropertyItem::Id id) override;
    void stackBelow(PropertyItem::Id id, PropertyItem::Id sibling) override;

    QGraphicsItem* buildItem(int type);
    std::shared_ptr<PropertyItem> getItem(QGraphicsItem* item);
    std::shared_ptr<PropertyItem> getItem(QGraphicsItem* item, PropertyItem::Id id);
    // 0 for null or an item not in the map.
    PropertyItem::Id getId(QGraphicsItem* item) const;
    Handler* getItemHandler(QGraphicsItem* item);
    bool isSelectable(QGraphicsItem* item);
    QGraphicsItem* getGraphicsItem(PropertyItem::Id id) const;
    QGraphicsItem* getGraphicsItem(const std::shared_ptr<PropertyItem>& item) const;
    // Empties the map and the scene; ids start again at 1.
    void reset();

    // The item records of the scene's items, top-most first, each item once.
    QJsonArray toJson();
    // Adds the records' items under fresh ids and gives them in the order made. The saved
    // stacking comes back: among siblings of equal z an earlier record lies above a later one.
    // An attached item keeps no value that it neither shows nor saves below its parent: such a
    // value is what a new item has there.
    // With an undo manager, each item is noted as created and each attach snapshots the child
    // first, so that undoing the open transaction detaches and deletes exactly what came in.
    std::vector<QGraphicsItem*> fromJson(
        const QJsonArray& array, UndoManager* undoManager = nullptr);

    // Every mapped item lives in the scene and every id lies within 1 and the last one given.
    bool checkInvariants() const;

private:
    using Map = boost::bimap<boost::bimaps::unordered_set_of<PropertyItem::Id>,
        boost::bimaps::unordered_set_of<QGraphicsItem*>>;

    // What a new item of the type has, before it is attached below an item of the parent
    // type, in the leaves that it neither shows nor saves once attached there.
    PropertySet::Data valuesDroppedBelow(int type, int parentType);
    BaseItemType* findType(int type) const;
    // A new item of the type, mapped under a fresh id or the given one but in no scene; null
    // for an unknown type or an id that is mapped already.
    QGraphicsItem* buildMappedItem(int type);
    QGraphicsItem* buildMappedItem(PropertyItem::Id id, int type);
    std::shared_ptr<PropertyItem> addToScene(QGraphicsItem* item);
    void unmapDescendants(QGraphicsItem* item);
    // The item's siblings and the item itself, bottom-most first.
    QList<QGraphicsItem*> siblingsBottomFirst(QGraphicsItem& item) const;

    Map items_;
    Scene* scene_ = nullptr;
    IdGenerator generator_;
    std::map<int, std::shared_ptr<BaseItemType>> types_;
};

} // namespace wz::edit
