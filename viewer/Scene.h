#pragma once

#include <QGraphicsScene>
#include <QString>

namespace Vorlan::Viewer {

class PieChartItem;

// Holds the shown chart and turns clicks into one selected slice.
class Scene : public QGraphicsScene {
    Q_OBJECT

public:
    explicit Scene(QObject* parent = nullptr);

    // Deletes the chart.
    void clearItems();
    // Takes the chart over; null leaves the scene empty.
    void setItems(PieChartItem* root);
    void selectItem(PieChartItem* item);
    PieChartItem* getSelectedItem() const;
    PieChartItem* getRootItem() const;

signals:
    void signalSelectedItem(const QString& id);
    void signalItemEntered();

public slots:
    // Selects the slice of that id, or nothing; emits nothing.
    void slotSelectItem(const QString& id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    PieChartItem* selected_ = nullptr;
    PieChartItem* root_ = nullptr;
};

} // namespace Vorlan::Viewer
