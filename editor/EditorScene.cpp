/*
 * Runs the chart editor's canvas: mouse presses act by cursor mode, and a chart from the viewer
 * can be copied in as editable items. A press selects through the base scene, paints the slice
 * tree under the cursor as one undo step, or adds an item of the chosen kind. slotCreatePieChart()
 * walks the viewer's slices and builds a wrapper for each through the item manager, which must
 * have the kinds registered first. Both painting and copying put off layout until their whole tree
 * is done.
 */
#include "editor/EditorScene.h"

#include "editor/EditableKinds.h"
#include "editor/ItemTypeNumber.h"
#include "graphics/CountItem.h"
#include "graphics/DynamicListCast.h"
#include "graphics/PaintTree.h"
#include "graphics/PaintTreeWidget.h"
#include "viewer/PieChartItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QTransform>

#include <vector>

namespace Vorlan::Edit {

namespace {

QString argbName(const QColor& color)
{
    // Keeps the alpha, which the plain name() would drop: half-transparent red gives "#80ff0000".
    return color.name(QColor::HexArgb);
}

std::vector<Viewer::PieChartItem*> childSlices(const Viewer::PieChartItem& slice)
{
    // Direct children only; copySlice() reaches the deeper levels by calling itself.
    return wz::dynamicListCast<Viewer::PieChartItem>(slice.childItems());
}

// What every copied slice takes over from the viewer's, the root too.
void copySliceValues(const Viewer::PieChartItem& slice, wz::edit::PropertyItem& editable)
{
    // A path that no leaf carries is ignored silently, so renaming a property without these
    // strings would just lose its value.
    editable.setPropertyValue(QStringLiteral("text.text"), slice.getText().getText());
    editable.setPropertyValue(QStringLiteral("fill.color"), argbName(slice.getColor()));
    editable.setPropertyValue(QStringLiteral("radius"), slice.getRadiusOffsetFromParent());
    editable.setPropertyValue(QStringLiteral("count"), slice.getCount());
}

} // namespace

const QString Scene::DESCRIPTOR = QStringLiteral("vorlan-piechart");

Scene::ItemManager::ItemManager()
{
    wz::edit::registerEditableKinds(*this);
}

Scene::Scene(QObject* parent)
    : wz::edit::Scene(new ItemManager(), parent)
{
}

void Scene::setToolOptionPaintTreeWidget(wz::graphics::operation::PaintTreeWidget* widget)
{
    paintTreeWidget_ = widget;
}

wz::JsonDataFile::Info Scene::getFileInfo(const QString& fileName)
{
    return wz::JsonDataFile::Info(fileName, DESCRIPTOR, VERSION);
}

void Scene::setCursorModeSelection()
{
    // Entering this mode leaves the selection alone; the others clear it.
    cursorMode_ = Selection;
}

void Scene::setCursorModePaint()
{
    setCursorModeClearingSelection(Paint);
}

void Scene::setCursorModeAddArcBracket()
{
    setCursorModeClearingSelection(AddArcBracket);
}

void Scene::setCursorModeAddArcText()
{
    setCursorModeClearingSelection(AddArcText);
}

void Scene::setCursorModeAddRectText()
{
    setCursorModeClearingSelection(AddRectText);
}

void Scene::setCursorModeAddElbowText()
{
    setCursorModeClearingSelection(AddElbowText);
}

void Scene::setCursorModeAddLine()
{
    setCursorModeClearingSelection(AddLine);
}

void Scene::setCursorModeAddSubSpace()
{
    setCursorModeClearingSelection(AddSubSpace);
}

void Scene::setCursorModeClearingSelection(CursorMode mode)
{
    cursorMode_ = mode;
    selectNothing();
}

void Scene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (cursorMode_ == Selection) {
        wz::edit::Scene::mousePressEvent(event);
        return;
    }
    // The toolkit's own press handling would select, grab or move the item under the press.
    event->accept();
    if (cursorMode_ == Paint)
        paintAt(event->scenePos());
    else
        addAt(event->scenePos());
}

void Scene::paintAt(const QPointF& position)
{
    // Topmost first, so front() is the uppermost slice; other items above it, such as a line, are
    // passed over and do not block the paint.
    const QList<QGraphicsItem*> hits
        = items(position, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    const auto slices = wz::dynamicListCast<wz::graphics::PieChartTextItem>(hits);
    if (!slices.empty())
        paintTree(slices.front());
}

void Scene::addAt(const QPointF& position)
{
    QGraphicsItem* clicked = getSelectableItem(position);
    switch (cursorMode_) {
    case AddArcBracket:
        itemAddArcBracket(position, clicked);
        break;
    case AddArcText:
        itemAddArcText(position, clicked);
        break;
    case AddRectText:
        itemAddRectText(position, clicked);
        break;
    case AddElbowText:
        itemAddElbowText(position, clicked);
        break;
    case AddLine:
        itemAddLine(position, clicked);
        break;
    case AddSubSpace:
        itemAddSubSpace(position, clicked);
        break;
    case Selection:
    case Paint:
        break;
    }
}

void Scene::paintTree(wz::graphics::PieChartTextItem* item)
{
    // The paint-tree operation's view of a slice: its child slices, and a colour change that
    // the running undo step records first.
    class Adapter {
    public:
        Adapter(wz::graphics::PieChartTextItem* slice, wz::edit::GraphicsItemManager* manager,
            wz::edit::UndoManager* undoManager)
            : slice_(slice)
            , manager_(manager)
            , undoManager_(undoManager)
        {
        }

        std::vector<Adapter> children() const
        {
            std::vector<Adapter> result;
            // Every child shares the two manager pointers, so one paint run records into one undo
            // step.
            for (auto* child :
                wz::dynamicListCast<wz::graphics::PieChartTextItem>(slice_->childItems()))
                result.emplace_back(child, manager_, undoManager_);
            return result;
        }

        int getLevels() const { return wz::maxLevels(*this); }

        void setColor(const QColor& color) const
        {
            const auto editable = manager_->getItem(slice_);
            // Without a wrapper undo could not give the old colour back.
            if (!editable)
                return;
            // Must precede setBrush(), or the snapshot would take the new colour for the old one.
            undoManager_->changeItem(*editable);
            // Changing a copy of the brush keeps its style and replaces just the colour.
            QBrush brush = slice_->getBrush();
            brush.setColor(color);
            slice_->setBrush(brush);
        }

    private:
        wz::graphics::PieChartTextItem* slice_;
        wz::edit::GraphicsItemManager* manager_;
        wz::edit::UndoManager* undoManager_;
    };

    // Without a widget there are no colours to use, so no step is opened and no signal sent.
    if (!paintTreeWidget_ || !item)
        return;
    wz::edit::UndoManager& undoManager = getUndoManager();
    undoManager.changeBegin();
    {
        // The inner block ends the deferral before changeEnd(), so the snapshots are compared with
        // a chart already laid out.
        const wz::graphics::CountItem::LayoutDeferral deferral;
        const Adapter adapter(item, &getManager(), &undoManager);
        const QColor begin = paintTreeWidget_->colorBegin();
        const QColor end = paintTreeWidget_->colorEnd();
        const int levels = paintTreeWidget_->levels();
        // Zero levels selects the overload that takes no level count.
        if (levels != 0)
            wz::graphics::operation::paintTree(adapter, begin, end, levels);
        else
            wz::graphics::operation::paintTree(adapter, begin, end);
    }
    // If no slice got a new colour, nothing is pushed, yet the signal is still sent.
    undoManager.changeEnd();
    emit signalSceneChanged();
}

void Scene::slotCreatePieChart(Viewer::PieChartItem* root)
{
    // Announced once for the root, after the whole tree stands; the slices below get no call of
    // their own from here.
    if (const auto editableRoot = copyRoot(root))
        notifyItemCreated(*editableRoot);
    slotFitCanvas();
}

// The copy is laid out once, when the deferral ends.
std::shared_ptr<wz::edit::PropertyItem> Scene::copyRoot(Viewer::PieChartItem* root)
{
    const auto editableRoot = root ? getManager().createItem(wz::edit::PieChartTextType) : nullptr;
    if (!editableRoot)
        return nullptr;
    const wz::graphics::CountItem::LayoutDeferral deferral;
    // The viewer's own position is not taken over; the copy starts at the origin.
    editableRoot->setPropertyValue(QStringLiteral("position.x"), 0);
    editableRoot->setPropertyValue(QStringLiteral("position.y"), 0);
    copySliceValues(*root, *editableRoot);
    for (Viewer::PieChartItem* child : childSlices(*root))
        copySlice(child, *editableRoot);
    return editableRoot;
}

// Post-order: a slice joins its parent only once its own subtree stands, so each attach lays
// out a finished subtree.
void Scene::copySlice(Viewer::PieChartItem* slice, wz::edit::PropertyItem& parent)
{
    const auto editable = getManager().createItem(wz::edit::PieChartTextType);
    // A slice that cannot be made is left out with its whole subtree.
    if (!editable)
        return;
    copySliceValues(*slice, *editable);
    // Set before the attach below, so the slice joins its parent with its order already in place;
    // copyRoot() sets none for the root.
    editable->setPropertyValue(QStringLiteral("order"), slice->getOrder());
    for (Viewer::PieChartItem* child : childSlices(*slice))
        copySlice(child, *editable);
    // For a root with a child and a grandchild, the grandchild joins the child first, then the
    // child joins the root.
    editable->setParent(&parent);
}

} // namespace Vorlan::Edit
