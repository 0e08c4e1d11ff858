#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QFont;
class QString;

// Geometry shared by the chart items, their handles and the editing scene.
namespace wz::graphics {

// r grown on every side by n / 2 + 1: room for half a pen of width n plus one unit.
QRectF expanded(const QRectF& r, int n);
// Whether the rectangles meet, edges included, so that the bounds of a straight line, without
// area, still meet.
bool meets(const QRectF& a, const QRectF& b);
// The square of half side d around p.
QRectF centeredRect(const QPointF& p, double d);
// The area a stroked path covers united with the area it encloses.
QPainterPath pathToShape(const QPainterPath& path, const QPen& pen);
// Whether area meets the path's fill or outline, as QPainterPath::intersects tells, in one
// walk over the path's points: only subpaths whose points' bounds meet the area's are tested,
// and the walk ends at the first whose outline comes within the area.
bool pathMeets(const QPainterPath& path, const QPainterPath& area);
// Wraps the x axis onto the circle of the given radius; direction is +1 or -1.
void polarTransform(QPainterPath& path, double radius, double direction);
void polarTransform(QPointF& point, double radius, double direction);
// The room text set in font needs when drawn with pen, with its top-left corner at (0, 0).
QRectF textRect(const QString& text, const QFont& font, const QPen& pen);

} // namespace wz::graphics
