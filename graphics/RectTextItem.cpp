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
    const bool sameAnchor = pathHorizontalAnchor_ == getHorizontalAnchor()
        && pathVerticalAnchor_ == getVerticalAnchor();
    if (!pathValid_ || !sameAnchor) {
        path_ = buildPath();
        pathHorizontalAnchor_ = getHorizontalAnchor();
        pathVerticalAnchor_ = getVerticalAnchor();
        pathValid_ = true;
    }
    return path_;
}

QPainterPath RectTextItem::buildPath() const
{
    QPainterPath path;
    path.addText(0, 0, font_, text_);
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
    pathValid_ = false;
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
    pathValid_ = false;
}

} // namespace wz::graphics
