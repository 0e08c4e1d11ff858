/*
 * Picks the handles for an arc bracket by the same two parent tests that ArcBracketItem uses for
 * its properties, which keeps handles and sheet in step. A change to one set of tests needs the
 * same change in the other.
 */
#include "editor/ArcBracketItemHandler.h"

#include "editor/EndTipHandler.h"
#include "editor/HandlerAngleAngularItemRadiusItem.h"
#include "editor/HandlerRadiusAngularItemRadiusChildItem.h"
#include "editor/HandlerRotationRadiusItem.h"
#include "editor/StartTipHandler.h"
#include "graphics/ArcBracketItem.h"

namespace wz::edit {

ArcBracketItemHandler::ArcBracketItemHandler(graphics::ArcBracketItem* item)
    : HandlerPosition(item)
{
    if (item->getRadiusParentItem())
        notApply();
    addHandler(new HandlerRadiusAngularItemRadiusChildItem<graphics::ArcBracketItem>(this, item));
    // On a slice the bracket follows the slice's direction and angle.
    if (!item->getAngularParentItem()) {
        addHandler(new HandlerRotationRadiusItem(this, item));
        addHandler(new HandlerAngleAngularItemRadiusItem<graphics::ArcBracketItem>(this, item));
    }
    addHandler(new StartTipHandler(this, item));
    addHandler(new EndTipHandler(this, item));
    // Comes last, once the full set of handles has been added.
    updateHandler();
}

} // namespace wz::edit
