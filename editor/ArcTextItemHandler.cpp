/*
 * Gives an arc text a single handle for radius and rotation together; a parent circle makes the
 * constructor call notApply() first.
 */
#include "editor/ArcTextItemHandler.h"

#include "editor/RadiusRotationHandler.h"
#include "graphics/ArcTextItem.h"

namespace wz::edit {

ArcTextItemHandler::ArcTextItemHandler(graphics::ArcTextItem* item)
    : HandlerPosition(item)
{
    if (item->getRadiusParentItem())
        notApply();
    addHandler(new RadiusRotationHandler(this, item));
    updateHandler();
}

} // namespace wz::edit
