#include "graphics/CustomShapeItem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace wz::graphics {

void CustomShapeItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    drawPath(painter, option, brush_);
}

QBrush CustomShapeItem::getBrush() const
{
    return brush_;
}

void CustomShapeItem::setBrush(const QBrush& brush)
{
    if (brush == brush_)
        return;
    brush_ = brush;
    // Bounds depend on path and pen only, so a repaint is enough.
    update();
}

void CustomShapeItem::assignBrush(const QBrush& brush)
{
    brush_ = brush;
}

void CustomShapeItem::paintGlyphs(QPainter* painter, const QStyleOptionGraphicsItem* option) const
{
    const QPainterPath glyphs = path();
    const QPen pen = getPen();
    clipUnlessInside(painter, option->exposedRect, glyphs.boundingRect(), pen);
    drawGlyphs(painter, glyphs, pen, brush_);
}

// The painter is left holding the pen and brush, as after any other item's paint.
void CustomShapeItem::drawGlyphs(
    QPainter* painter, const QPainterPath& glyphs, const QPen& pen, const QBrush& brush)
{
    painter->setPen(pen);
    painter->setBrush(brush);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(glyphs, brush);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    if (pen.style() != Qt::NoPen)
        painter->strokePath(glyphs, pen);
}

} // namespace wz::graphics
