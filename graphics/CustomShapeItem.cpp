#include "graphics/CustomShapeItem.h"

namespace wz::graphics {

void CustomShapeItem::paint(
    QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* /*widget*/)
{
    drawPath(painter, option, brush_);
}

QBrush CustomShapeItem::getBrush() const
{
    return brush_;
}

void CustomShapeItem::setBrush(QBrush const& brush)
{
    if (brush == brush_)
        return;
    brush_ = brush;
    update();
}

void CustomShapeItem::assignBrush(QBrush const& brush)
{
    brush_ = brush;
}

} // namespace wz::graphics
