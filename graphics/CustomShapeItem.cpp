/*
 * Adds a fill to the traced item by passing its brush to the inherited drawPath.
 */
#include "graphics/CustomShapeItem.h"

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

} // namespace wz::graphics
