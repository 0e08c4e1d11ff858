#include "editor/PieChartItemHandler.h"

#include "editor/HandlerRadiusAngularItemRadiusChildItem.h"
#include "editor/HandlerRotationRadiusItem.h"
#include "graphics/PieChartItem.h"

namespace wz::edit {

PieChartItemHandler::PieChartItemHandler(graphics::PieChartItem* item)
    : HandlerPosition(item)
{
    // A nested ring is placed and turned by its parent.
    if (item->getRadiusParentItem())
        notApply();
    else
        addHandler(new HandlerRotationRadiusItem(this, item));
    addHandler(new HandlerRadiusAngularItemRadiusChildItem<graphics::PieChartItem>(this, item));
    updateHandler();
}

} // namespace wz::edit
