#include "graphics/PieChartTextItem.h"

#include "graphics/Geometry.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace wz::graphics {

PieChartTextItem::PieChartTextItem(QGraphicsItem* parent)
    : PieChartItem(parent)
{
    setToolTip(text_.getText());
}

DrawableText PieChartTextItem::getText() const
{
    return text_;
}

void PieChartTextItem::setText(const DrawableText& text)
{
    if (text == text_)
        return;
    text_ = text;
    setToolTip(text_.getText());
    update();
}

void PieChartTextItem::assignTextBrush(const QBrush& brush)
{
    text_.setBrush(brush);
}

bool PieChartTextItem::getTextShow() const
{
    return textShow_;
}

void PieChartTextItem::setTextShow(bool show)
{
    if (show == textShow_)
        return;
    textShow_ = show;
    update();
}

// One pass, so a label holding "%1" shows as it is.
QString PieChartTextItem::getDefaultText() const
{
    return QStringLiteral("%1 [%2%]")
        .arg(text_.getText(), QString::number(getPercentage(), 'f', 2));
}

void PieChartTextItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    // The result tells whether the slice's drawing has already set a clip, so that paintLabel does
    // not set it again.
    const bool clipped = drawPath(painter, option, getBrush());
    if (textShow_)
        paintLabel(painter, option, clipped);
}

void PieChartTextItem::paintLabel(
    QPainter* painter, const QStyleOptionGraphicsItem* option, bool clipped) const
{
    const QRectF label = getLabelRect();
    if (!labelMayFit(label))
        return;
    const QRectF needed = textRect(text_.getText(), text_.getFont(), text_.getPen());
    if (!label.contains(needed))
        return;

    const double labelRadius = getLabelRadius();
    const double arc = label.width();
    const bool upperHalf = getLabelCenter().y() < 0;
    const double x = upperHalf ? -(arc + needed.width()) / 2 : (arc - needed.width()) / 2;
    QPainterPath path;
    path.addText(x, needed.height() / 2, text_.getFont(), text_.getText());
    polarTransform(path, labelRadius, upperHalf ? +1 : -1);
    if (!clipped)
        clipUnlessInside(painter, option->exposedRect, path.boundingRect(), text_.getPen());
    drawGlyphs(painter, path, text_.getPen(), text_.getBrush());
}

// Even an empty text needs the pen's room plus a unit on each side; slices smaller than that
// skip laying the text out.
bool PieChartTextItem::labelMayFit(const QRectF& labelRect) const
{
    const double least = text_.getPen().width() + 2;
    return !text_.getText().isEmpty() && labelRect.width() >= least && labelRect.height() >= least
        && getLabelRadius() > 0;
}

} // namespace wz::graphics
