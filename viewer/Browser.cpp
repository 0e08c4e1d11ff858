/*
 * Shows a chart as a sorted tree and keeps its current row in step with a selection made
 * elsewhere. Ids travel both ways: activating a row emits its id, while slotSelectItem finds the
 * row for an incoming id.
 */
#include "viewer/Browser.h"

#include "viewer/BrowserItem.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

namespace Vorlan::Viewer {

Browser::Browser(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderLabel(tr("Node"));
    headerItem()->setToolTip(0, tr("Name of the node"));
    header()->setStretchLastSection(true);
    setEnabled(false);
    // The slot takes fewer arguments than the signal, so the column is dropped.
    connect(this, SIGNAL(itemActivated(QTreeWidgetItem*, int)), this,
        SLOT(slotItemSelected(QTreeWidgetItem*)));
}

// Sorting stays off while the rows go in, so they are sorted once.
void Browser::setPieChart(PieChartItem* root)
{
    clear();
    if (!root) {
        setEnabled(false);
        return;
    }
    setSortingEnabled(false);
    BrowserItem::create(root, invisibleRootItem());
    invisibleRootItem()->setExpanded(true);
    setEnabled(true);
    setSortingEnabled(true);
}

void Browser::slotSelectItem(const QString& id)
{
    if (id.isEmpty())
        return;
    // Visits rows at every depth and stops at the first match; an unknown id leaves the current
    // row unchanged.
    for (QTreeWidgetItemIterator row(this); *row; ++row) {
        auto* item = dynamic_cast<BrowserItem*>(*row);
        if (item && item->getId() == id) {
            setCurrentItem(item);
            return;
        }
    }
}

void Browser::slotItemSelected(QTreeWidgetItem* item)
{
    auto* row = dynamic_cast<BrowserItem*>(item);
    if (!row)
        return;
    emit signalSelectedItem(row->getId());
    setCurrentItem(row);
}

} // namespace Vorlan::Viewer
