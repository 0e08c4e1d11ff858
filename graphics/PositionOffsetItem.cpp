/*
 * Derives the offset from pos() instead of storing it: at (15, 0) under a parent point of (10, 0)
 * it is (5, 0).
 */
#include "graphics/PositionOffsetItem.h"

namespace wz::graphics {

QPointF PositionOffsetItem::getPositionOffsetFromParent() const
{
    return pos() - getPositionParent();
}

void PositionOffsetItem::setPositionOffsetFromParent(QPointF offset)
{
    setPos(offset + getPositionParent());
}

void PositionOffsetItem::updatePositionFromParent(QPointF oldPosition, QPointF newPosition)
{
    setPos(pos() - oldPosition + newPosition);
}

} // namespace wz::graphics
