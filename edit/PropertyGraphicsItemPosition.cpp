/*
 * Reads and writes pos(), which counts in the parent's coordinates, or in the scene's for an item
 * without parent. The item is held by reference and must outlive this property.
 */
#include "edit/PropertyGraphicsItemPosition.h"

namespace wz::edit {

PropertyGraphicsItemPosition::PropertyGraphicsItemPosition(
    const PropertyInfo& info, QGraphicsItem& item)
    : PropertyPointF(info)
    , item_(item)
{
}

QPointF PropertyGraphicsItemPosition::getValue() const
{
    return item_.pos();
}

void PropertyGraphicsItemPosition::setValue(const QPointF& value)
{
    item_.setPos(value);
}

} // namespace wz::edit
