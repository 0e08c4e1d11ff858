#pragma once

#include "edit/UndoManager.h"
#include "editor/ItemGrid.h"
#include "editor/JsonDataFile.h"

#include <QGraphicsScene>

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace wz::edit {

class GraphicsItemManager;
class Handler;
class PropertiesWidget;

// The scene a chart is edited in: it owns the item registry and the undo manager bound to
// it, and the handle sets shown on the selection. Every user change runs as one undo step.
class Scene : public QGraphicsScene {
    Q_OBJECT

public:
    // The active handle sets, owned: each entry is the position handle of one set.
    class Handlers {
    public:
        using List = std::vector<Handler*>;

        void clearDelete();
        // Re-places every set from its item's current geometry.
        void update();
        // The first set on the item, or end().
        List::iterator find(QGraphicsItem* item);
        List::iterator end() { return list_.end(); }
        void append(Handler* handler) { list_.push_back(handler); }
        void erase(List::iterator position) { list_.erase(position); }
        bool empty() const { return list_.empty(); }
        std::vector<QGraphicsItem*> getDeletableHandledItems() const;
        // Every handle of every set, sub-handles included.
        std::vector<QGraphicsItem*> getHandleItems() const;
        // Deletes every set that would not outlive the item: the one on the item, those on
        // its descendants and those hanging below it, which the toolkit would delete with it.
        void deleteDoomedBy(QGraphicsItem* item);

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
    bool getSubSpaceVisible() const { return subSpaceVisible_; }

    // A new property sheet over this scene's undo manager, owned by the caller and wired to
    // follow the selection, the handles and its own edits.
    PropertiesWidget* getPropertiesWidget();

    // The top-most selectable item within 4 units of the point, or null.
    QGraphicsItem* getSelectableItem(const QPointF& point);
    // Replaces the handles by a set on the item; false when the item takes none.
    bool generateItemHandler(QGraphicsItem* item);
    // Puts handles on the item and announces it; false when the item takes none.
    bool selectItem(QGraphicsItem* item);
    // Drops every handle set and announces that nothing is selected.
    void selectNothing();
    // Every item, top-most first. The toolkit sorts items() only with an index, and the scene
    // keeps none: its tree index prunes only top-level items, and a chart is one tree.
    QList<QGraphicsItem*> itemsTopMostFirst() const;
    // Drops the handle sets the item's deletion would take with it; the registry calls it
    // before it deletes an item.
    void deleteItemHandler(QGraphicsItem* item);
    // Announces an item made outside the scene's own operations and shows it selected.
    void notifyItemCreated(PropertyItem& item);
    // Deletes the item and its descendants, each noted for undo before its descendants; the
    // item's place among its siblings is noted too, which undo gives it back.
    void deleteItem(QGraphicsItem* item);
    // Empties the chart: handles, items, ids and undo history.
    void reset();

    // Each adds one annotation as a child of the clicked item, or at the pressed point when
    // there is none, as one undo step; nothing happens when the registry lacks its kind.
    void itemAddArcBracket(const QPointF& point, QGraphicsItem* clicked);
    void itemAddArcText(const QPointF& point, QGraphicsItem* clicked);
    void itemAddRectText(const QPointF& point, QGraphicsItem* clicked);
    // A text at the end of a two-segment leader line.
    void itemAddElbowText(const QPointF& point, QGraphicsItem* clicked);
    void itemAddLine(const QPointF& point, QGraphicsItem* clicked);
    void itemAddSubSpace(const QPointF& point, QGraphicsItem* clicked);

    // The file operations let the chart file's exceptions through; a read fails before the
    // scene or its history changes.
    void saveToFile(const JsonDataFile::Info& info);
    // Adds the file's items and records nothing for undo.
    void loadFromFile(const JsonDataFile::Info& info);
    // Adds the file's items under fresh ids as one undo step.
    void importFromFile(const JsonDataFile::Info& info);
    // Fit the canvas and write it without handles; false when nothing was written, an
    // existing file then being left as it was.
    bool saveToSvg(const QString& fileName);
    bool saveToPng(const QString& fileName);
    // The raster painter draws nothing past this many pixels on a side, so no such PNG is
    // written; nor one of more pixels than 1 GiB holds at 4 bytes a pixel.
    static constexpr int largestPngSide = 32767;
    static constexpr qint64 mostPngPixels = qint64(1) << 28;
    static bool isTooLargeForPng(const QSizeF& size);
    // The SVG generator takes its size and view box in int.
    static constexpr int largestSvgSide = std::numeric_limits<int>::max();
    static bool isTooLargeForSvg(const QSizeF& size);
    // The size of an exported image: the scene rectangle's, truncated. In floating point: a
    // vast canvas's exceeds int.
    QSizeF exportSize() const;

public slots:
    // A handle's drag is one undo transaction around the handled item.
    void slotMoveHandlerStart(QGraphicsItem* item);
    void slotMoveHandlerEnd(QGraphicsItem* item);
    void slotDeleteSelected();
    void slotEditSubSpacesVisible(bool visible);
    void slotUndo();
    void slotUpdate();
    void slotFitCanvas();

signals:
    void signalHandlerChanged();
    void signalItemCreated(wz::edit::PropertyItem::Id id);
    void signalItemSelected(wz::edit::PropertyItem::Id id);
    void signalSceneChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    using Values = std::vector<std::pair<QString, QVariant>>;

    // The body of deleteItem, whose descendants come back in their order with it.
    void deleteTree(QGraphicsItem* item);
    // The items shown, top-most first.
    QList<QGraphicsItem*> shownItemsTopMostFirst() const;
    // The selectable items within 4 units of the point, top-most first.
    std::vector<QGraphicsItem*> itemsNear(const QPointF& point);
    // True when a handle lies within 4 units of the press, as the view shows it.
    bool isNearHandle(const QGraphicsSceneMouseEvent& event) const;
    // Brings the index of the selectable items up to date.
    void refreshPressIndex();
    // Changes the handles without making the press index out of date.
    void changeHandles(const std::function<void()>& change);
    // A new item of the type with its starting values, inside a fresh transaction; null and
    // no transaction when the registry lacks the type.
    std::shared_ptr<PropertyItem> beginItemAdd(int type, const Values& values);
    // Attaches the item to the clicked one, or puts it at the point when there is none;
    // true when attached.
    bool placeItem(PropertyItem& item, const QPointF& point, QGraphicsItem* clicked);
    void endItemAdd(PropertyItem& item);
    // Subspaces among the items, made by a load, an import or an undo, follow the scene's
    // visibility.
    void applySubSpaceVisibility(const std::vector<QGraphicsItem*>& items);
    // Runs an export with the handle sets taken away and puts them back after it.
    bool withoutHandlers(const std::function<bool()>& work);

    std::unique_ptr<GraphicsItemManager> manager_;
    UndoManager undoManager_;
    Handlers handlers_;
    bool subSpaceVisible_ = true;
    // The selectable items by place, for presses: a walk over a whole chart is too slow.
    ItemGrid pressIndex_;
    bool pressIndexValid_ = false;
    bool changingHandles_ = false;
};

} // namespace wz::edit
