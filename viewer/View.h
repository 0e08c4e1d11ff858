#pragma once

#include "viewer/Scene.h"

#include <QGraphicsView>

namespace Vorlan::Viewer {

class PieChartItem;

// Shows the chart scene fitted into the window.
class View : public QGraphicsView {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);

    Scene* getScene();
    // Shows the chart and takes it over; null empties and disables the view.
    void setPieChart(PieChartItem* root);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitScene();

    Scene scene_;
};

} // namespace Vorlan::Viewer
