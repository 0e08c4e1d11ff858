#include "graphics/RectTextItem.h"

#include "graphics/Z.h"

namespace wz::graphics {

RectTextItem::RectTextItem(QGraphicsItem* /*parent*/)
{
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    setZValue(Z::RECTTEXTITEM);
}

void RectTextItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    paintGlyphs(painter, option);
}

QPainterPath RectTextItem::path() const
{
    return outlineForAnchor().get();
}

QRectF RectTextItem::pathBounds() const
{
    return outlineForAnchor().getBounds();
}

// The anchor is set through the anchor item's own setters: a change shows only here.
KeptOutline& RectTextItem::outlineForAnchor() const
{
    if (pathHorizontalAnchor_ != getHorizontalAnchor()
        || pathVerticalAnchor_ != getVerticalAnchor()) {
        outline_.forget();
        pathHorizontalAnchor_ = getHorizontalAnchor();
        pathVerticalAnchor_ = getVerticalAnchor();
    }
    return outline_;
}

QPainterPath RectTextItem::buildPath() const
{
    QPainterPath path;
    path.addText(0, 0, font_, text_);
    // Moves the anchor point of the text's bounds to the item's origin, so that pos() places that
    // point.
    path.translate(-getAnchorPoint(path.boundingRect()));
    return path;
}

QString RectTextItem::getText() const
{
    return text_;
}

void RectTextItem::setText(const QString& text)
{
    if (text == text_)
        return;
    prepareGeometryChange();
    text_ = text;
    outline_.forget();
}

QFont RectTextItem::getFont() const
{
    return font_;
}

void RectTextItem::setFont(const QFont& font)
{
    if (font == font_)
        return;
    prepareGeometryChange();
    font_ = font;
    outline_.forget();
}

} // namespace wz::graphics
