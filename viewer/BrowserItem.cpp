#include "viewer/BrowserItem.h"

#include "graphics/DynamicListCast.h"
#include "viewer/PieChartItem.h"

#include <QTreeWidget>

namespace Vorlan::Viewer {

BrowserItem::BrowserItem(PieChartItem* item)
    : QTreeWidgetItem(QTreeWidgetItem::Type)
    , id_(item->getId())
{
    setText(0, item->getText().getText());
}

// The rows are nested before they join parent, so a large chart enters the tree widget
// in one insertion instead of one per row.
void BrowserItem::create(PieChartItem* item, QTreeWidgetItem* parent)
{
    auto* row = new BrowserItem(item);
    for (auto* child : wz::dynamicListCast<PieChartItem>(item->childItems()))
        create(child, row);
    parent->addChild(row);
}

const QString& BrowserItem::getId() const
{
    return id_;
}

bool BrowserItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    return text(column).toLower() < other.text(column).toLower();
}

} // namespace Vorlan::Viewer
