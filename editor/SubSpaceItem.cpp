/*
 * Gives a subspace marker its editable properties: position and rotation, both expressed as
 * offsets from the parent, and a switch for ignoring transformations.
 */
#include "editor/SubSpaceItem.h"

#include "edit/PropertyIgnoreTransformations.h"
#include "edit/PropertyPositionOffsetFromParent.h"
#include "edit/PropertyRotationOffsetFromParent.h"

namespace wz::edit {

SubSpaceItem::SubSpaceItem(graphics::SubSpaceItem& item, Id id, Id parentId)
    : PropertyGraphicsItem(item, id, parentId)
{
    // The calls form one chain that endProperties() closes, so a further property has to be added
    // before it.
    beginProperties()
        .prop<PropertyPositionOffsetFromParent>(wordInfo(QStringLiteral("position")), item)
        .prop<PropertyRotationOffsetFromParent>(wordInfo(QStringLiteral("rotation")), item)
        .prop<PropertyIgnoreTransformations>(wordInfo(QStringLiteral("ignoretransformations"),
                                                 QStringLiteral("ignore transformations")),
            item)
        .endProperties();
}

} // namespace wz::edit
