#include "editor/Scene.h"

#include "edit/PropertiesWidget.h"
#include "editor/GraphicsItemManager.h"
#include "editor/Handler.h"
#include "editor/ItemTypeNumber.h"
#include "graphics/AngularParentItem.h"
#include "graphics/BaseItem.h"
#include "graphics/CountItem.h"
#include "graphics/CustomTraceItem.h"
#include "graphics/DynamicListCast.h"
#include "graphics/Geometry.h"
#include "graphics/SubSpaceItem.h"
#include "ontology/StagedFile.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace wz::edit {

namespace {

// Half the side of the square a press looks in.
constexpr double pressReach = 4.0;
// Remains when the text is put on empty canvas or on an item that is no BaseItem; otherwise
// setDefaultText overwrites it.
const QString newText = QStringLiteral("new text");

void setValues(PropertyItem& item, const std::vector<std::pair<QString, QVariant>>& values)
{
    for (const auto& value : values)
        item.setPropertyValue(value.first, value.second);
}

void setPosition(PropertyItem& item, const QPointF& point)
{
    setValues(item,
        { { QStringLiteral("position.x"), point.x() },
            { QStringLiteral("position.y"), point.y() } });
}

// A text placed on an item starts with what that item suggests.
void setDefaultText(PropertyItem& text, QGraphicsItem* on)
{
    if (const auto* base = dynamic_cast<graphics::BaseItem*>(on))
        text.setPropertyValue(QStringLiteral("text"), base->getDefaultText());
}

// Whether the item's shape comes within the square. A traced item's shape is its path stroked
// with its pen, and stroking a long outline costs seconds: its path is checked against the
// square grown by half the pen's width instead, so an item without a pen is never stroked.
bool isWithin(QGraphicsItem* item, const QRectF& square)
{
    QPainterPath area;
    const auto* traced = dynamic_cast<graphics::CustomTraceItem*>(item);
    if (!traced) {
        area.addRect(square);
        return item->collidesWithPath(item->mapFromScene(area), Qt::IntersectsItemShape);
    }
    const QPen pen = traced->getPen();
    const double reach = pen.style() == Qt::NoPen ? 0 : pen.widthF() / 2;
    area.addRect(square.adjusted(-reach, -reach, reach, reach));
    return graphics::pathMeets(traced->path(), item->mapFromScene(area));
}

} // namespace

// The list owns its sets. Deleting a graphics item also removes it from the scene together with
// its child handles, so no other step is needed, but the list has to be emptied to hold no dead
// pointers.
void Scene::Handlers::clearDelete()
{
    for (Handler* handler : list_)
        delete handler;
    list_.clear();
}

void Scene::Handlers::update()
{
    for (Handler* handler : list_)
        handler->updateHandler();
}

// Gives the end of the list when the item has no set; callers must test for that before using the
// result.
Scene::Handlers::List::iterator Scene::Handlers::find(QGraphicsItem* item)
{
    return std::find_if(list_.begin(), list_.end(),
        [item](Handler* handler) { return handler->getHandledItem() == item; });
}

std::vector<QGraphicsItem*> Scene::Handlers::getDeletableHandledItems() const
{
    std::vector<QGraphicsItem*> items;
    for (Handler* handler : list_) {
        if (handler->isDeletable())
            items.push_back(handler->getHandledItem());
    }
    return items;
}

// Goes one level deep: each set and its direct children. isNearHandle tests just these, so a
// handle nested deeper would not be found by a press.
std::vector<QGraphicsItem*> Scene::Handlers::getHandleItems() const
{
    std::vector<QGraphicsItem*> items;
    for (Handler* handler : list_) {
        items.push_back(handler);
        const QList<QGraphicsItem*> subs = handler->childItems();
        items.insert(items.end(), subs.begin(), subs.end());
    }
    return items;
}

// A set hangs below its item's parent, so a set can die with an item it does not handle.
void Scene::Handlers::deleteDoomedBy(QGraphicsItem* item)
{
    const auto doomed = [item](Handler* handler) {
        QGraphicsItem* handled = handler->getHandledItem();
        return handled == item || item->isAncestorOf(handled) || item->isAncestorOf(handler);
    };
    // Moves the doomed sets to the tail and keeps the order of the rest: with B doomed, A, B, C
    // becomes A, C, B, and then B is deleted and cut off. All sets are judged before the first
    // delete, because the test reads the parent links of live items.
    const auto kept = std::stable_partition(
        list_.begin(), list_.end(), [&doomed](Handler* handler) { return !doomed(handler); });
    for (auto position = kept; position != list_.end(); ++position)
        delete *position;
    list_.erase(kept, list_.end());
}

Scene::Scene(GraphicsItemManager* manager, QObject* parent)
    : QGraphicsScene(parent)
    , manager_(manager)
    , undoManager_(*manager)
{
    // So that spies and queued connections can carry an id.
    qRegisterMetaType<PropertyItem::Id>("wz::edit::PropertyItem::Id");
    // A layout moves whole charts, and the tree index pays for every item moved.
    setItemIndexMethod(NoIndex);
    setSceneRect(-500, -500, 1000, 1000);
    manager_->setScene(*this);
}

Scene::~Scene() = default;

bool Scene::hasChanged() const
{
    return undoManager_.hasChanged();
}

// Wires a new sheet in both directions: an edit applied there runs slotUpdate here, and
// signalHandlerChanged runs the sheet's own slotUpdate. The slot here answers with
// signalSceneChanged, not signalHandlerChanged, so an applied edit does not bounce back to the
// sheet. The sheet gets no parent here; the caller takes it over.
PropertiesWidget* Scene::getPropertiesWidget()
{
    auto* sheet = new PropertiesWidget(undoManager_);
    connect(sheet, &PropertiesWidget::signalChangeApplied, this, &Scene::slotUpdate);
    connect(this, &Scene::signalHandlerChanged, sheet, &PropertiesWidget::slotUpdate);
    // A second sheet must not double the scene's own change signal.
    connect(
        this, &Scene::signalHandlerChanged, this, &Scene::signalSceneChanged, Qt::UniqueConnection);
    connect(this, &Scene::signalItemCreated, sheet, &PropertiesWidget::slotSetSelection);
    connect(this, &Scene::signalItemSelected, sheet, &PropertiesWidget::slotSetSelection);
    return sheet;
}

// A query over the whole plane walks the items in stacking order.
QList<QGraphicsItem*> Scene::shownItemsTopMostFirst() const
{
    // Runs from -1e300 to 1e300 on both axes. Its width of 2e300 still fits a double, whose limit
    // is about 1.8e308; corners much further out would overflow to infinity.
    const QRectF everywhere(-1e300, -1e300, 2e300, 2e300);
    return items(everywhere, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, QTransform());
}

// Hidden items, which the walk leaves out, come last.
QList<QGraphicsItem*> Scene::itemsTopMostFirst() const
{
    QList<QGraphicsItem*> sorted = shownItemsTopMostFirst();
    const QList<QGraphicsItem*> all = items();
    // The shown items are a subset of all items, so equal counts mean that none was left out.
    if (sorted.size() == all.size())
        return sorted;
    const QSet<QGraphicsItem*> shown(sorted.begin(), sorted.end());
    for (QGraphicsItem* item : all) {
        if (!shown.contains(item))
            sorted.append(item);
    }
    return sorted;
}

void Scene::refreshPressIndex()
{
    // Delivers change reports that are still queued. Without this, an item moved earlier in the
    // same turn of the event loop would leave the index marked valid with its old place in it.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (pressIndexValid_)
        return;
    // The registry's items: only they select, and a look-up by id is cheaper than asking
    // every kind.
    std::vector<QGraphicsItem*> selectable;
    for (QGraphicsItem* item : shownItemsTopMostFirst()) {
        if (manager_->getId(item) != 0)
            selectable.push_back(item);
    }
    // Goes in top-most first, the order in which mousePressEvent tries the items and
    // getSelectableItem takes the first.
    pressIndex_.fill(selectable);
    pressIndexValid_ = true;
}

std::vector<QGraphicsItem*> Scene::itemsNear(const QPointF& point)
{
    refreshPressIndex();
    const QRectF square = graphics::centeredRect(point, pressReach);
    std::vector<QGraphicsItem*> near = pressIndex_.itemsMeeting(square);
    near.erase(std::remove_if(near.begin(), near.end(),
                   [&square](QGraphicsItem* item) { return !isWithin(item, square); }),
        near.end());
    return near;
}

// Tells whether the toolkit should get the press. It compares bounding rects, not shapes, so a yes
// means only that a handle may be hit.
bool Scene::isNearHandle(const QGraphicsSceneMouseEvent& event) const
{
    QWidget* viewport = event.widget();
    const auto* view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
    // The test is made in view coordinates because deviceTransform also covers items that ignore
    // the view's zoom. At double zoom the 8 unit square becomes 16 pixels wide. Without a view the
    // transform is the identity.
    const QTransform toView = view ? view->viewportTransform() : QTransform();
    const QRectF square = toView.mapRect(graphics::centeredRect(event.scenePos(), pressReach));
    const std::vector<QGraphicsItem*> handles = handlers_.getHandleItems();
    return std::any_of(handles.begin(), handles.end(), [&toView, &square](QGraphicsItem* handle) {
        return handle->deviceTransform(toView).mapRect(handle->boundingRect()).intersects(square);
    });
}

// Runs a change of handles without outdating the press index. The first flush delivers earlier
// reports while the flag is still down, so real item changes count; the second delivers the
// reports of the handles with the flag up, so they are ignored. The change passed in must
// therefore touch nothing but handles, or the index would keep stale places.
void Scene::changeHandles(const std::function<void()>& change)
{
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    change();
    changingHandles_ = true;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    changingHandles_ = false;
}

QGraphicsItem* Scene::getSelectableItem(const QPointF& point)
{
    const std::vector<QGraphicsItem*> near = itemsNear(point);
    return near.empty() ? nullptr : near.front();
}

// Replaces all current sets with one for this item. The old sets are gone even when the manager
// has no handler for the item and the result is false.
bool Scene::generateItemHandler(QGraphicsItem* item)
{
    Handler* handler = nullptr;
    changeHandles([this, item, &handler] {
        handlers_.clearDelete();
        handler = manager_->getItemHandler(item);
        if (handler)
            handlers_.append(handler);
    });
    return handler != nullptr;
}

bool Scene::selectItem(QGraphicsItem* item)
{
    if (!generateItemHandler(item))
        return false;
    emit signalItemSelected(manager_->getId(item));
    return true;
}

// Id 0 tells the listeners that no item is selected.
void Scene::selectNothing()
{
    changeHandles([this] { handlers_.clearDelete(); });
    emit signalItemSelected(0);
}

void Scene::deleteItemHandler(QGraphicsItem* item)
{
    handlers_.deleteDoomedBy(item);
    // At once: the index must never name an item that is gone.
    pressIndexValid_ = false;
}

// Calls generateItemHandler instead of selectItem, because signalItemCreated has already set the
// sheet's selection and signalItemSelected would set it again.
void Scene::notifyItemCreated(PropertyItem& item)
{
    emit signalItemCreated(item.getId());
    generateItemHandler(manager_->getGraphicsItem(item.getId()));
}

// Only handles take presses, so the toolkit's delivery, a walk over every item, runs only
// when a handle lies near; a press there leaves the selection as it is.
void Scene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An item that holds the mouse is in the middle of a drag and must keep getting events,
    // wherever the pointer is.
    if (mouseGrabberItem() || isNearHandle(*event)) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    for (QGraphicsItem* item : itemsNear(event->scenePos())) {
        // A subspace ends the search, shown or not: a hidden one leaves the selection as it was,
        // and the items below it are not tried. Other items without a handler let the search go on
        // downwards.
        if (auto* subSpace = dynamic_cast<graphics::SubSpaceItem*>(item)) {
            if (subSpace->getSubSpaceVisible())
                selectItem(item);
            return;
        }
        if (selectItem(item))
            return;
    }
    selectNothing();
}

// Any change of the scene but the handles' own outdates the press index. The toolkit posts
// itself a call to process its dirty items whenever an item moves, changes its bounds, shows,
// hides or joins the scene; refreshPressIndex runs such calls early. The scene's changed
// signal is no way to learn of them: once anything listens to it, the views repaint a
// removed item only within the scene rectangle, and leave it drawn out beyond.
bool Scene::event(QEvent* event)
{
    if (event->type() == QEvent::MetaCall && !changingHandles_)
        pressIndexValid_ = false;
    return QGraphicsScene::event(event);
}

void Scene::keyPressEvent(QKeyEvent* event)
{
    QGraphicsScene::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete)
        slotDeleteSelected();
}

void Scene::slotDeleteSelected()
{
    undoManager_.changeBegin();
    // By id: an item may go with another one deleted before it.
    std::vector<PropertyItem::Id> ids;
    // The handle sets are the only record of the selection, so the ids have to be read before the
    // sets are cleared.
    for (QGraphicsItem* item : handlers_.getDeletableHandledItems())
        ids.push_back(manager_->getId(item));
    handlers_.clearDelete();
    {
        // The block ends the layout deferral before the change is closed and the listeners are
        // told.
        const graphics::CountItem::LayoutDeferral deferral;
        for (const PropertyItem::Id id : ids) {
            if (QGraphicsItem* item = manager_->getGraphicsItem(id))
                deleteItem(item);
        }
    }
    undoManager_.changeEnd();
    emit signalHandlerChanged();
}

void Scene::deleteItem(QGraphicsItem* item)
{
    if (const auto editable = manager_->getItem(item))
        undoManager_.deleteItem(*editable);
    deleteTree(item);
}

void Scene::deleteTree(QGraphicsItem* item)
{
    // First, so that no child list below holds a handle.
    deleteItemHandler(item);
    const auto editable = manager_->getItem(item);
    if (editable)
        undoManager_.changeItem(*editable);
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children)
        deleteTree(child);
    if (editable)
        manager_->deleteItem(editable->getId());
}

// Opens the change that slotMoveHandlerEnd closes, so a whole drag is one change however many
// moves it has. The item is noted before the first move, while it still has its old values.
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

void Scene::slotUndo()
{
    {
        // The deferral ends with this block, so the handles further down are updated only after it
        // is over.
        const graphics::CountItem::LayoutDeferral deferral;
        undoManager_.undo();
    }
    // Undo brings items back under their old ids, so which ones is not known here.
    const QList<QGraphicsItem*> all = items();
    applySubSpaceVisibility({ all.begin(), all.end() });
    handlers_.update();
    emit signalHandlerChanged();
}

void Scene::slotUpdate()
{
    handlers_.update();
    emit signalSceneChanged();
}

void Scene::slotFitCanvas()
{
    // Handle sets count in itemsBoundingRect too, which is why the exports clear them before they
    // call this. The rect set here also fixes the size of the exported picture.
    setSceneRect(graphics::expanded(itemsBoundingRect(), 20));
}

void Scene::slotEditSubSpacesVisible(bool visible)
{
    // Remembered for subspaces that arrive later: load, import and undo bring them in line through
    // applySubSpaceVisibility.
    subSpaceVisible_ = visible;
    for (auto* subSpace : dynamicListCast<graphics::SubSpaceItem>(items())) {
        subSpace->setSubSpaceVisible(visible);
        // Only the subspace's own set: what hangs on it stays selectable.
        const auto found = visible ? handlers_.end() : handlers_.find(subSpace);
        if (found != handlers_.end()) {
            delete *found;
            handlers_.erase(found);
        }
    }
    emit signalSceneChanged();
}

// Touches only subspaces whose state differs from the remembered one, so passing the whole scene,
// as undo does, is allowed.
void Scene::applySubSpaceVisibility(const std::vector<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items) {
        auto* subSpace = dynamic_cast<graphics::SubSpaceItem*>(item);
        if (subSpace && subSpace->getSubSpaceVisible() != subSpaceVisible_)
            subSpace->setSubSpaceVisible(subSpaceVisible_);
    }
}

// The handle sets go while their items still exist, then the items, then the undo history, which
// refers to a chart that is now gone. The signal comes last, so listeners see the empty state.
void Scene::reset()
{
    pressIndexValid_ = false;
    handlers_.clearDelete();
    manager_->reset();
    undoManager_.clear();
    emit signalHandlerChanged();
}

// Gives null before any change is opened, so callers can simply return. After any other result the
// caller must reach endItemAdd, which closes the change.
std::shared_ptr<PropertyItem> Scene::beginItemAdd(int type, const Values& values)
{
    auto item = manager_->createItem(type);
    if (!item)
        return nullptr;
    undoManager_.changeBegin();
    setValues(*item, values);
    return item;
}

// Hangs the item on the clicked one if that is editable; its position values then stay as they
// were set. Otherwise the item stands free at the point. A rect text starting at (0, 0) keeps (0,
// 0) on a parent, but gets (120, 80) when that spot of empty canvas is clicked. The result tells
// whether there is a parent.
bool Scene::placeItem(PropertyItem& item, const QPointF& point, QGraphicsItem* clicked)
{
    const auto parent = clicked ? manager_->getItem(clicked) : nullptr;
    if (parent)
        item.setParent(parent.get());
    else
        setPosition(item, point);
    return parent != nullptr;
}

// Notes the item only now, when its values and its parent are set, and closes the change that
// beginItemAdd opened.
void Scene::endItemAdd(PropertyItem& item)
{
    undoManager_.createItem(item);
    undoManager_.changeEnd();
    emit signalSceneChanged();
}

void Scene::itemAddArcBracket(const QPointF& point, QGraphicsItem* clicked)
{
    const auto item = beginItemAdd(ArcBracketType,
        { { QStringLiteral("radius"), 100.0 }, { QStringLiteral("tip-length"), 10 },
            { QStringLiteral("angle"), 45.0 } });
    if (!item)
        return;
    // On a ring the parent dictates the angle.
    if (dynamic_cast<graphics::AngularParentItem*>(clicked))
        item->setPropertyValue(QStringLiteral("angle"), 0.0);
    placeItem(*item, point, clicked);
    endItemAdd(*item);
}

void Scene::itemAddArcText(const QPointF& point, QGraphicsItem* clicked)
{
    // The placeholder text is set first so that setDefaultText, called after placing, can replace
    // it.
    const auto item = beginItemAdd(
        ArcTextType, { { QStringLiteral("radius"), 100.0 }, { QStringLiteral("text"), newText } });
    if (!item)
        return;
    placeItem(*item, point, clicked);
    setDefaultText(*item, clicked);
    endItemAdd(*item);
}

void Scene::itemAddRectText(const QPointF& point, QGraphicsItem* clicked)
{
    const auto item = beginItemAdd(RectTextType,
        { { QStringLiteral("position.x"), 0.0 }, { QStringLiteral("position.y"), 0.0 },
            { QStringLiteral("text"), newText } });
    if (!item)
        return;
    placeItem(*item, point, clicked);
    setDefaultText(*item, clicked);
    endItemAdd(*item);
}

void Scene::itemAddLine(const QPointF& point, QGraphicsItem* clicked)
{
    const auto item = beginItemAdd(LineType,
        { { QStringLiteral("position.x"), 0.0 }, { QStringLiteral("position.y"), 0.0 },
            { QStringLiteral("end.x"), 40.0 }, { QStringLiteral("end.y"), -20.0 } });
    if (!item)
        return;
    placeItem(*item, point, clicked);
    endItemAdd(*item);
}

// Making the new subspace visible switches on all the others as well, because visibility is one
// setting for the whole scene.
void Scene::itemAddSubSpace(const QPointF& point, QGraphicsItem* clicked)
{
    const auto item = beginItemAdd(SubSpaceType,
        { { QStringLiteral("position.x"), 0.0 }, { QStringLiteral("position.y"), 0.0 },
            { QStringLiteral("rotation"), 0.0 } });
    if (!item)
        return;
    placeItem(*item, point, clicked);
    // A new subspace is never made out of sight.
    slotEditSubSpacesVisible(true);
    endItemAdd(*item);
}

// The created items are noted children first, so undo deletes them before their parents.
void Scene::itemAddElbowText(const QPointF& point, QGraphicsItem* clicked)
{
    const auto first = beginItemAdd(LineType,
        { { QStringLiteral("position.x"), 0.0 }, { QStringLiteral("position.y"), 0.0 },
            { QStringLiteral("end.x"), 40.0 }, { QStringLiteral("end.y"), -40.0 } });
    if (!first)
        return;
    // A free first line slants, with end.y at -40. On a parent end.y becomes 0, so the line lies
    // along its own x axis.
    if (placeItem(*first, point, clicked)) {
        setValues(*first,
            { { QStringLiteral("ignoretransformations"), false },
                { QStringLiteral("end.y"), 0.0 } });
    }
    // If this line or the text cannot be made, the parts that exist are still kept and the change
    // is still closed below.
    if (const auto second = manager_->createItem(LineType)) {
        setValues(*second,
            { { QStringLiteral("position.x"), 0.0 }, { QStringLiteral("position.y"), 0.0 },
                { QStringLiteral("end.x"), 40.0 },
                { QStringLiteral("ignoretransformations"), true },
                { QStringLiteral("end.y"), 0.0 } });
        second->setParent(first.get());
        if (const auto text = manager_->createItem(RectTextType)) {
            setValues(*text,
                { { QStringLiteral("position.x"), 5.0 }, { QStringLiteral("position.y"), 0.0 },
                    { QStringLiteral("text"), newText } });
            text->setParent(second.get());
            // The text hangs on the second line, so its default comes from that line and not from
            // the clicked item.
            setDefaultText(*text, manager_->getGraphicsItem(second));
            undoManager_.createItem(*text);
        }
        undoManager_.createItem(*second);
    }
    endItemAdd(*first);
}

void Scene::saveToFile(const JsonDataFile::Info& info)
{
    JsonDataFile::save(info, manager_->toJson());
}

// Passes no undo manager, so loading is not recorded as a change, unlike importFromFile.
void Scene::loadFromFile(const JsonDataFile::Info& info)
{
    const JsonDataFile file(info);
    applySubSpaceVisibility(manager_->fromJson(file.data()));
    slotFitCanvas();
}

void Scene::importFromFile(const JsonDataFile::Info& info)
{
    // The file is read before the change is opened, so a read that throws leaves no change open.
    const JsonDataFile file(info);
    undoManager_.changeBegin();
    applySubSpaceVisibility(manager_->fromJson(file.data(), &undoManager_));
    slotFitCanvas();
    undoManager_.changeEnd();
}

// Runs the work with no handle in the scene and puts sets back afterwards, whether it succeeded or
// not. The handled items are kept as plain pointers, so the work must not delete them. No
// selection signal is sent, so the sheet stays on its item.
bool Scene::withoutHandlers(const std::function<bool()>& work)
{
    const std::vector<QGraphicsItem*> handled = handlers_.getDeletableHandledItems();
    handlers_.clearDelete();
    const bool done = work();
    for (QGraphicsItem* item : handled) {
        if (Handler* handler = manager_->getItemHandler(item))
            handlers_.append(handler);
    }
    return done;
}

QSizeF Scene::exportSize() const
{
    return QSizeF(std::trunc(sceneRect().width()), std::trunc(sceneRect().height()));
}

// Both are written so that a NaN size, which passes no comparison, is too large as well.
bool Scene::isTooLargeForPng(const QSizeF& size)
{
    return !(size.width() <= largestPngSide && size.height() <= largestPngSide
        && size.width() * size.height() <= double(mostPngPixels));
}

bool Scene::isTooLargeForSvg(const QSizeF& size)
{
    return !(size.width() <= largestSvgSide && size.height() <= largestSvgSide);
}

bool Scene::saveToSvg(const QString& fileName)
{
    return withoutHandlers([this, &fileName] {
        slotFitCanvas();
        const QSizeF canvas = exportSize();
        if (isTooLargeForSvg(canvas))
            return false;
        const QSize size = canvas.toSize();
        StagedFile file(fileName);
        if (!file.open())
            return false;
        QSvgGenerator generator;
        generator.setOutputDevice(&file.device());
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
        painter.end();
        return file.commit();
    });
}

bool Scene::saveToPng(const QString& fileName)
{
    return withoutHandlers([this, &fileName] {
        slotFitCanvas();
        const QSizeF canvas = exportSize();
        if (isTooLargeForPng(canvas))
            return false;
        const QSize size = canvas.toSize();
        QImage image(size, QImage::Format_RGBA8888);
        if (image.isNull())
            return false;
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), size), QBrush(Qt::white));
        painter.setRenderHint(QPainter::Antialiasing);
        render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
        painter.end();
        StagedFile file(fileName);
        return file.open() && image.save(&file.device(), "PNG", -1) && file.commit();
    });
}

} // namespace wz::edit
