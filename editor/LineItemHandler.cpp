#include "editor/LineItemHandler.h"

#include "editor/LineItemEndHandler.h"
#include "graphics/LineItem.h"

namespace wz::edit {

LineItemHandler::LineItemHandler(graphics::LineItem* item)
    : HandlerPositionOffset(item)
{
    // A line hanging on another starts where that one ends.
    if (item->getPositionParentItem())
        notApply();
    addHandler(new LineItemEndHandler(this, item));
    updateHandler();
}

} // namespace wz::edit
