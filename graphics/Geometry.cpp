/*
 * Provides the calculations behind item bounds, hit shapes and text bent around a circle.
 */
#include "graphics/Geometry.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QString>

#include <cmath>

namespace wz::graphics {

QRectF expanded(const QRectF& r, int n)
{
    // Dividing by 2.0 keeps the half of an odd width: n = 3 gives a margin of 2.5 on each side.
    const double m = n / 2.0 + 1;
    return QRectF(r.left() - m, r.top() - m, r.width() + 2 * m, r.height() + 2 * m);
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
