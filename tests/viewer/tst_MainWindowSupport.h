#pragma once

#include "tests/support/MenuActions.h"
#include "tests/viewer/ChartOntology.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>

namespace Vorlan::Viewer {
class PieChartItem;
class View;
} // namespace Vorlan::Viewer

namespace wz::test {

// root 10 { alpha 5 { alpha1 5 { alpha1a 5 { alpha1ax 5 } } }, beta 40, gamma 30 }
std::vector<ChartNode> smallChart();

// An ontology file whose info table announces `nodes` nodes while its nodes table is empty.
void writeHollowChart(const QString& fileName, int nodes);

// The points of the view's viewport, on a grid of `step` pixels, where the slice is the
// topmost item.
QVector<QPoint> pointsOnSlice(
    Vorlan::Viewer::View& view, Vorlan::Viewer::PieChartItem* slice, int step = 2);

} // namespace wz::test
