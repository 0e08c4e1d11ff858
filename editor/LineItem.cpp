/*
 * Lists the properties through which a line can be edited. Each property keeps a reference to the
 * graphics item and works on it directly, as End does by passing reads and writes to the item's
 * end point, so the item must outlive them.
 */
#include "editor/LineItem.h"

#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyIgnoreTransformations.h"
#include "edit/PropertyPositionOffsetFromParent.h"

namespace wz::edit {

LineItem::End::End(const PropertyInfo& info, graphics::LineItem& item)
    : PropertyPointF(info)
    , item_(item)
{
}

QPointF LineItem::End::getValue() const
{
    return item_.getEndPoint();
}

void LineItem::End::setValue(const QPointF& value)
{
    item_.setEndPoint(value);
}

LineItem::LineItem(graphics::LineItem& item, Id id, Id parentId)
    : PropertyGraphicsItem(item, id, parentId)
{
    Builder builder = beginProperties();
    // Decided once, at construction: a line that already has a position parent then offers no
    // position to edit.
    if (!item.getPositionParentItem())
        builder.prop<PropertyPositionOffsetFromParent>(wordInfo(QStringLiteral("position")), item);
    builder.prop<End>(wordInfo(QStringLiteral("end")), item)
        .prop<PropertyCustomTraceItemPen>(wordInfo(QStringLiteral("line")), item)
        .prop<PropertyIgnoreTransformations>(wordInfo(QStringLiteral("ignoretransformations"),
                                                 QStringLiteral("ignore transformations")),
            item)
        .endProperties();
}

} // namespace wz::edit
