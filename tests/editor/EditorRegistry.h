#pragma once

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

namespace wz::test {

// A registry of the six editable kinds, registered in the chart editor's order.
class EditorRegistry : public edit::GraphicsItemManager {
public:
    EditorRegistry()
    {
        registerType<edit::ArcBracketItem>();
        registerType<edit::ArcTextItem>();
        registerType<edit::PieChartTextItem>();
        registerType<edit::RectTextItem>();
        registerType<edit::LineItem>();
        registerType<edit::SubSpaceItem>();
    }
};

} // namespace wz::test
