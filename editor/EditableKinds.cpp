/*
 * Tells a manager which wrapper classes it can make; the editor's scene calls this from its item
 * manager's constructor, before the first item is created. ArcBracketItem.h and ArcTextItem.h only
 * forward-declare the handlers they name, so the handler headers are included here as well.
 */
#include "editor/EditableKinds.h"

#include "editor/ArcBracketItem.h"
#include "editor/ArcBracketItemHandler.h"
#include "editor/ArcTextItem.h"
#include "editor/ArcTextItemHandler.h"
#include "editor/GraphicsItemManager.h"
#include "editor/LineItem.h"
#include "editor/LineItemHandler.h"
#include "editor/PieChartItemHandler.h"
#include "editor/PieChartTextItem.h"
#include "editor/RectTextItem.h"
#include "editor/RectTextItemHandler.h"
#include "editor/SubSpaceItem.h"
#include "editor/SubSpaceItemHandler.h"

namespace wz::edit {

void registerEditableKinds(GraphicsItemManager& registry)
{
    registry.registerType<ArcBracketItem>();
    registry.registerType<ArcTextItem>();
    registry.registerType<PieChartTextItem>();
    registry.registerType<RectTextItem>();
    registry.registerType<LineItem>();
    registry.registerType<SubSpaceItem>();
}

} // namespace wz::edit
