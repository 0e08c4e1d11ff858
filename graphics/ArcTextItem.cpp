#include "graphics/ArcTextItem.h"

#include "graphics/Geometry.h"
#include "graphics/Z.h"

#include <cmath>

namespace wz::graphics {

namespace {

bool isFinite(const QPainterPath& path)
{
    // The elements include the control points of curves, so those are checked too.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        if (!std::isfinite(element.x) || !std::isfinite(element.y))
            return false;
    }
    return true;
}

} // namespace

ArcTextItem::ArcTextItem(QGraphicsItem* /*parent*/)
{
    // Glyphs are filled outlines: the brush gives the text its colour, and a pen would thicken the
    // letters.
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    setZValue(Z::ARCTEXTITEM);
}

void ArcTextItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    paintGlyphs(painter, option);
}

QPainterPath ArcTextItem::path() const
{
    return outline_.get();
}

QRectF ArcTextItem::pathBounds() const
{
    return outline_.getBounds();
}

// Bending divides by the radius: without a circle there is nothing to show, and a radius so
// small that the division overflows must not put infinite coordinates into the bounds.
QPainterPath ArcTextItem::buildPath() const
{
    if (radius_ <= 0 || text_.isEmpty())
        return QPainterPath();
    QPainterPath path;
    path.addText(0, 0, font_, text_);
    // Centres the text on the origin before bending, so that its middle, not its start, lands on
    // the item's 0 direction.
    path.translate(-path.boundingRect().center());
    polarTransform(path, radius_, orientation_ == OUTSIDE ? -1 : +1);
    return isFinite(path) ? path : QPainterPath();
}

double ArcTextItem::getRadius() const
{
    return radius_;
}

void ArcTextItem::setRadius(double radius)
{
    if (!acceptRadius(radius, radius_))
        return;
    prepareGeometryChange();
    updateChildrenRadius(radius_, radius);
    radius_ = radius;
    outline_.forget();
}

QString ArcTextItem::getText() const
{
    return text_;
}

void ArcTextItem::setText(const QString& text)
{
    if (text == text_)
        return;
    prepareGeometryChange();
    text_ = text;
    outline_.forget();
}

QFont ArcTextItem::getFont() const
{
    return font_;
}

void ArcTextItem::setFont(const QFont& font)
{
    if (font == font_)
        return;
    prepareGeometryChange();
    font_ = font;
    outline_.forget();
}

ArcTextItem::Orientation ArcTextItem::getOrientation() const
{
    return orientation_;
}

void ArcTextItem::setOrientation(Orientation orientation)
{
    if (orientation == orientation_)
        return;
    prepareGeometryChange();
    orientation_ = orientation;
    outline_.forget();
}

} // namespace wz::graphics
