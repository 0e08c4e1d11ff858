/*
 * Exposes one ring slice with its label as a list of named properties. The constructor builds the
 * list, with the slice's place and turn left out while it hangs on a radius parent. Text and the
 * Show nested below it keep a reference to the slice and pass each read and write straight to it.
 * They hold no value of their own, so the slice has to outlive them.
 */
#include "editor/PieChartTextItem.h"

#include "edit/PropertyCountItemCount.h"
#include "edit/PropertyCustomShapeItemBrush.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyGraphicsItemPosition.h"
#include "edit/PropertyGraphicsItemRotation.h"
#include "edit/PropertyOrderedItemOrder.h"
#include "edit/PropertyRadiusOffsetFromParent.h"

#include <QObject>

namespace wz::edit {

PieChartTextItem::Text::Show::Show(const PropertyInfo& info, graphics::PieChartTextItem& slice)
    : PropertyBool(info)
    , slice_(slice)
{
}

bool PieChartTextItem::Text::Show::getValue() const
{
    return slice_.getTextShow();
}

void PieChartTextItem::Text::Show::setValue(bool value)
{
    slice_.setTextShow(value);
}

PieChartTextItem::Text::Text(const PropertyInfo& info, graphics::PieChartTextItem& slice)
    : PropertyDrawableText(info)
    , slice_(slice)
{
    // The word serves as path and name unchanged; only the label, the last field, goes through
    // tr().
    const QString show = QStringLiteral("show");
    beginProperties()
        .prop<Show>(PropertyInfo(show, show, QObject::tr("show")), slice)
        .endProperties();
}

graphics::DrawableText PieChartTextItem::Text::getValue() const
{
    return slice_.getText();
}

void PieChartTextItem::Text::setValue(const graphics::DrawableText& value)
{
    slice_.setText(value);
}

PieChartTextItem::PieChartTextItem(graphics::PieChartTextItem& slice, Id id, Id parentId)
    : PropertyGraphicsItem(slice, id, parentId)
{
    // Kept in a variable because the optional pair has to enter the list ahead of "order".
    Builder builder = beginProperties();
    if (!slice.getRadiusParentItem()) {
        builder.prop<PropertyGraphicsItemPosition>(wordInfo(QStringLiteral("position")), slice)
            .prop<PropertyGraphicsItemRotation>(wordInfo(QStringLiteral("rotation")), slice);
    }
    // This asks for the ordered parent, not the radius parent tested above; a slice without one
    // passes false.
    const bool inRing = slice.getOrderedParentItem() != nullptr;
    builder.prop<PropertyOrderedItemOrder>(wordInfo(QStringLiteral("order")), slice, inRing)
        .prop<PropertyCountItemCount>(wordInfo(QStringLiteral("count")), slice)
        .prop<PropertyRadiusOffsetFromParent>(wordInfo(QStringLiteral("radius")), slice)
        .prop<PropertyCustomTraceItemPen>(wordInfo(QStringLiteral("border")), slice)
        .prop<PropertyCustomShapeItemBrush>(wordInfo(QStringLiteral("fill")), slice)
        .prop<Text>(wordInfo(QStringLiteral("text")), slice)
        .endProperties();
}

} // namespace wz::edit
