#include "viewer/Scene.h"

#include "graphics/DynamicListCast.h"
#include "viewer/PieChartItem.h"

#include <QGraphicsSceneMouseEvent>

namespace Vorlan::Viewer {

Scene::Scene(QObject* parent)
    : QGraphicsScene(parent)
{
}

void Scene::clearItems()
{
    selected_ = nullptr;
    root_ = nullptr;
    clear();
}

// A chart taken from this scene itself is detached first, so clearing does not delete it.
// A null rectangle lets the scene follow its items' bounds.
void Scene::setItems(PieChartItem* root)
{
    if (root && root->scene() == this) {
        if (root->parentItem())
            root->removeFromParent();
        removeItem(root);
    }
    clearItems();
    root_ = root;
    if (!root)
        return;
    addItem(root);
    setSceneRect(QRectF());
}

void Scene::selectItem(PieChartItem* item)
{
    if (selected_)
        selected_->setSelected(false);
    selected_ = item;
    if (item)
        item->setSelected(true);
}

PieChartItem* Scene::getSelectedItem() const
{
    return selected_;
}

PieChartItem* Scene::getRootItem() const
{
    return root_;
}

void Scene::slotSelectItem(const QString& id)
{
    PieChartItem* match = nullptr;
    if (!id.isEmpty()) {
        for (auto* item : wz::dynamicListCast<PieChartItem>(items(Qt::DescendingOrder))) {
            if (item->getId() == id) {
                match = item;
                break;
            }
        }
    }
    selectItem(match);
}

// The toolkit's own handling would move and select items by itself.
void Scene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const auto slices = wz::dynamicListCast<PieChartItem>(
        items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder));
    PieChartItem* hit = slices.empty() ? nullptr : slices.front();
    selectItem(hit);
    emit signalSelectedItem(hit ? hit->getId() : QString());
}

void Scene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selected_)
        emit signalItemEntered();
}

} // namespace Vorlan::Viewer
