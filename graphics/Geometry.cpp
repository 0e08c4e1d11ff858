#include "graphics/Geometry.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QString>

#include <algorithm>
#include <cmath>

namespace wz::graphics {

namespace {

// The elements first up to end of path, one subpath, as a path with the same fill rule.
QPainterPath subpath(const QPainterPath& path, int first, int end)
{
    QPainterPath part;
    part.setFillRule(path.fillRule());
    part.moveTo(path.elementAt(first));
    for (int i = first + 1; i < end; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isCurveTo()) {
            part.cubicTo(element, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        } else {
            part.lineTo(element);
        }
    }
    return part;
}

// Calls visit(first, end, bounds) for each subpath, its elements first up to end and the bounds
// of their points, control points included, until visit returns true; returns whether it did.
template <class Visit> bool anySubpath(const QPainterPath& path, Visit visit)
{
    const int count = path.elementCount();
    for (int first = 0; first < count;) {
        const QPainterPath::Element start = path.elementAt(first);
        double left = start.x, right = start.x, top = start.y, bottom = start.y;
        int end = first + 1;
        for (; end < count; ++end) {
            const QPainterPath::Element element = path.elementAt(end);
            if (element.isMoveTo())
                break;
            left = std::min(left, element.x);
            right = std::max(right, element.x);
            top = std::min(top, element.y);
            bottom = std::max(bottom, element.y);
        }
        if (visit(first, end, QRectF(QPointF(left, top), QPointF(right, bottom))))
            return true;
        first = end;
    }
    return false;
}

} // namespace

QRectF expanded(const QRectF& r, int n)
{
    // Dividing by 2.0 keeps the half of an odd width: n = 3 gives a margin of 2.5 on each side.
    const double m = n / 2.0 + 1;
    return QRectF(r.left() - m, r.top() - m, r.width() + 2 * m, r.height() + 2 * m);
}

bool meets(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom()
        && b.top() <= a.bottom();
}

QRectF centeredRect(const QPointF& p, double d)
{
    return QRectF(p.x() - d, p.y() - d, 2 * d, 2 * d);
}

QPainterPath pathToShape(const QPainterPath& path, const QPen& pen)
{
    if (path == QPainterPath())
        return path;
    QPainterPathStroker stroker;
    stroker.setCapStyle(pen.capStyle());
    // A width of 0 is replaced by a tiny positive one, so the stroke adds next to nothing to the
    // path.
    stroker.setWidth(pen.widthF() <= 0 ? 1e-8 : pen.widthF());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    QPainterPath shape = stroker.createStroke(path);
    shape.addPath(path);
    return shape;
}

// A curve lies within the bounds of its control points and a subpath's fill within those of
// its outline, so a subpath whose points' bounds miss the area's neither crosses nor holds it.
// One that meets the area without holding it crosses it or lies inside it.
bool pathMeets(const QPainterPath& path, const QPainterPath& area)
{
    const QRectF reach = area.controlPointRect();
    // The subpaths that each hold the whole area in their fill: together they tell whether the
    // path's fill does, as the outline of a hole cancels the one around it.
    QPainterPath holding;
    holding.setFillRule(path.fillRule());
    const bool crossed = anySubpath(path, [&](int first, int end, const QRectF& bounds) {
        if (!meets(bounds, reach))
            return false;
        const QPainterPath part = subpath(path, first, end);
        if (!part.intersects(area))
            return false;
        if (!part.contains(area))
            return true;
        holding.addPath(part);
        return false;
    });
    return crossed || (!holding.isEmpty() && holding.intersects(area));
}

void polarTransform(QPainterPath& path, double radius, double direction)
{
    // Only element points move, curve control points included; a line between two of them stays
    // straight.
    for (int i = 0; i < path.elementCount(); ++i) {
        QPointF point = path.elementAt(i);
        polarTransform(point, radius, direction);
        path.setElementPositionAt(i, point.x(), point.y());
    }
}

void polarTransform(QPointF& point, double radius, double direction)
{
    // The radius must not be 0. With radius 100 and direction 1, the point (0, -10) has angle 0
    // and distance 110, so it lands at (110, 0).
    const double t = direction * point.x() / radius;
    const double rho = radius - direction * point.y();
    point = QPointF(rho * std::cos(t), rho * std::sin(t));
}

QRectF textRect(const QString& text, const QFont& font, const QPen& pen)
{
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    QRectF rect = expanded(outline.boundingRect(), pen.width());
    // addText sets the baseline at y = 0, with letters rising above it; the move keeps just the
    // size.
    rect.moveTopLeft(QPointF(0, 0));
    return rect;
}

} // namespace wz::graphics
