/*
 * Owns the scene and refits the whole chart whenever the chart or the window size changes.
 */
#include "viewer/View.h"

namespace Vorlan::Viewer {

View::View(QWidget* parent)
    : QGraphicsView(parent)
    , scene_(this)
{
    setScene(&scene_);
    setEnabled(false);
}

Scene* View::getScene()
{
    return &scene_;
}

void View::setPieChart(PieChartItem* root)
{
    if (!root) {
        scene_.clearItems();
        setEnabled(false);
        return;
    }
    scene_.setItems(root);
    fitScene();
    setEnabled(true);
}

void View::resizeEvent(QResizeEvent* /*event*/)
{
    fitScene();
}

void View::fitScene()
{
    // Keeping the ratio leaves the rings round; spare space stays at the sides.
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

} // namespace Vorlan::Viewer
