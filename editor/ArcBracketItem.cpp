/*
 * Builds the property sheet of an arc bracket from properties bound to the graphics item by
 * reference, so the item must outlive the wrapper. Which properties exist is settled in the
 * constructor from the item's parents at that moment; a bracket given another parent later keeps
 * its old set until it is wrapped anew.
 */
#include "editor/ArcBracketItem.h"

#include "edit/PropertyAngularItemAngle.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyGraphicsItemPosition.h"
#include "edit/PropertyGraphicsItemRotation.h"
#include "edit/PropertyRadiusOffsetFromParent.h"

namespace wz::edit {

ArcBracketItem::TipLength::TipLength(const PropertyInfo& info, graphics::ArcBracketItem& item)
    : PropertyDoublePositive(info)
    , item_(item)
{
}

double ArcBracketItem::TipLength::getValue() const
{
    return item_.getTipLength();
}

void ArcBracketItem::TipLength::setValue(double value)
{
    item_.setTipLength(value);
}

ArcBracketItem::ArcBracketItem(graphics::ArcBracketItem& item, Id id, Id parentId)
    : PropertyGraphicsItem(item, id, parentId)
{
    Builder builder = beginProperties();
    // On a parent's circle the position is left out, so such a bracket neither saves nor undoes
    // one.
    if (!item.getRadiusParentItem())
        builder.prop<PropertyGraphicsItemPosition>(wordInfo(QStringLiteral("position")), item);
    // A group for the sheet only: its members keep their bare paths.
    if (!item.getAngularParentItem()) {
        builder.openSet(wordInfo(QStringLiteral("angles")))
            .prop<PropertyGraphicsItemRotation>(wordInfo(QStringLiteral("rotation")), item)
            .prop<PropertyAngularItemAngle>(wordInfo(QStringLiteral("angle")), item)
            .closeSet();
    }
    // Back in the outer set whether or not the angles were opened, since closeSet() ends the group
    // inside the branch.
    builder.prop<PropertyRadiusOffsetFromParent>(wordInfo(QStringLiteral("radius")), item)
        .prop<TipLength>(wordInfo(QStringLiteral("tip-length"), QStringLiteral("tip length")), item)
        .prop<PropertyCustomTraceItemPen>(wordInfo(QStringLiteral("line")), item)
        .endProperties();
}

} // namespace wz::edit
