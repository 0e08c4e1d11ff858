#pragma once

#include <QString>
#include <QTreeWidgetItem>

namespace Vorlan::Viewer {

class PieChartItem;

// A browser row mirroring one slice by its node id.
class BrowserItem : public QTreeWidgetItem {
public:
    explicit BrowserItem(PieChartItem* item);

    // Adds the rows of the item's subtree below parent, nested like the chart.
    static void create(PieChartItem* item, QTreeWidgetItem* parent);

    const QString& getId() const;

    // Ignores case.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    QString id_;
};

} // namespace Vorlan::Viewer
