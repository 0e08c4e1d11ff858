#include "graphics/RectTextItem.h"

#include "graphics/Z.h"

namespace wz::graphics {

RectTextItem::RectTextItem(QGraphicsItem* /*parent*/)
{
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    setZValue(Z::RECTTEXTITEM);
}

QPainterPath RectTextItem::path() const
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
}

} // namespace wz::graphics
