#pragma once

#include "edit/UndoManager.h"

#include <QGraphicsScene>

#include <memory>
#include <vector>

namespace wz::edit {

class GraphicsItemManager;
class Handler;

// The scene a chart is edited in: it owns the item registry and the undo manager bound to
// it, and the handle sets shown on the selection.
class Scene : public QGraphicsScene {
    Q_OBJECT

public:
    // The active handle sets, owned: each entry is the position handle of one set.
    class Handlers {
    public:
        using List = std::vector<Handler*>;

        void clearDelete();
        // The first set on the item, or end().
        List::iterator find(QGraphicsItem* item);
        List::iterator end() { return list_.end(); }
        void append(Handler* handler) { list_.push_back(handler); }
        void erase(List::iterator position) { list_.erase(position); }
        bool empty() const { return list_.empty(); }

    private:
        List list_;
    };

    // Takes the registry and hands it this scene.
    Scene(GraphicsItemManager* manager, QObject* parent = nullptr);
    ~Scene() override;

    GraphicsItemManager& getManager() const { return *manager_; }
    UndoManager& getUndoManager() { return undoManager_; }
    Handlers& getHandlers() { return handlers_; }
    bool hasChanged() const;

    // Drops the handle set shown on the item, if any; the registry calls it before it deletes
    // an item.
    void deleteItemHandler(QGraphicsItem* item);
    // Empties the chart: handles, items, ids and undo history.
    void reset();

public slots:
    // A handle's drag is one undo transaction around the handled item.
    void slotMoveHandlerStart(QGraphicsItem* item);
    void slotMoveHandlerEnd(QGraphicsItem* item);

signals:
    void signalHandlerChanged();
    void signalItemCreated(wz::edit::PropertyItem::Id id);
    void signalItemSelected(wz::edit::PropertyItem::Id id);
    void signalSceneChanged();

private:
    std::unique_ptr<GraphicsItemManager> manager_;
    UndoManager undoManager_;
    Handlers handlers_;
};

} // namespace wz::edit
