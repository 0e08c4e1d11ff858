#pragma once

#include <QString>
#include <QTreeWidget>

namespace Vorlan::Viewer {

class PieChartItem;

// The shown chart's slices as a tree of names.
class Browser : public QTreeWidget {
    Q_OBJECT

public:
    explicit Browser(QWidget* parent = nullptr);

    // Lists the chart's slices; null empties and disables the browser.
    void setPieChart(PieChartItem* root);

signals:
    void signalSelectedItem(const QString& id);

public slots:
    // Makes the row of that id current; emits nothing.
    void slotSelectItem(const QString& id);
    void slotItemSelected(QTreeWidgetItem* item);
};

} // namespace Vorlan::Viewer
