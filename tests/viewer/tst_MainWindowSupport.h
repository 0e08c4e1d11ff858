#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>

class QAction;
class QMainWindow;

namespace Vorlan::Viewer {
class PieChartItem;
class View;
} // namespace Vorlan::Viewer

namespace wz::test {

// One node of a test chart: its parent's id (empty for the root), name and own count.
struct ChartNode {
    QString id;
    QString parent;
    QString name;
    int count = 0;
};

// root 10 { alpha 5 { alpha1 5 { alpha1a 5 { alpha1ax 5 } } }, beta 40, gamma 30 }
QVector<ChartNode> smallChart();

// Writes the nodes as an ontology file, counted (without trimming) or not.
void writeChart(const QString& fileName, const QVector<ChartNode>& nodes, bool counted = true);
// An ontology file whose info table announces `nodes` nodes while its nodes table is empty.
void writeHollowChart(const QString& fileName, int nodes);
void writeText(const QString& fileName, const QByteArray& content);
QByteArray readFile(const QString& fileName);

// The action of that text in the menu of that title ("&File", "Open").
QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text);

// The points of the view's viewport, on a grid of `step` pixels, where the slice is the
// topmost item.
QVector<QPoint> pointsOnSlice(
    Vorlan::Viewer::View& view, Vorlan::Viewer::PieChartItem* slice, int step = 2);

} // namespace wz::test
