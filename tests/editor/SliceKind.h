#pragma once

#include "graphics/PieChartTextItem.h"
#include "tests/edit/SliceWrapper.h"

namespace wz::test {

// The editable slice of the edit tests as a registered kind, with the given handle set.
template <class Handler> class SliceKind : public SliceWrapper {
public:
    using Graphics = graphics::PieChartTextItem;
    using ItemHandler = Handler;

    SliceKind(graphics::PieChartTextItem& slice, Id id, Id parentId)
        : SliceWrapper(slice, id, parentId)
    {
    }
};

} // namespace wz::test
