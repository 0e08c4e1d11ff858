#pragma once

#include "edit/PropertyCountItemCount.h"
#include "edit/PropertyCustomShapeItemBrush.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyDrawableText.h"
#include "edit/PropertyGraphicsBaseItem.h"
#include "edit/PropertyGraphicsItemPosition.h"
#include "edit/PropertyGraphicsItemRotation.h"
#include "edit/PropertyOrderedItemOrder.h"
#include "edit/PropertyRadiusOffsetFromParent.h"
#include "graphics/PieChartTextItem.h"

namespace wz::test {

// A test-only editable item over a real ring slice, with the property list an editable slice
// has: position and rotation only at top level, then order, count, thickness, outline, fill
// and label.
class SliceWrapper : public edit::PropertyGraphicsBaseItem {
public:
    static constexpr int TypeId = 2;

    // The label, counting the whole-label writes it hands to the slice.
    class Label : public edit::PropertyDrawableText {
    public:
        Label(const edit::PropertyInfo& info, graphics::PieChartTextItem& slice)
            : PropertyDrawableText(info)
            , slice_(slice)
        {
        }

        graphics::DrawableText getValue() const override { return slice_.getText(); }
        void setValue(const graphics::DrawableText& value) override
        {
            slice_.setText(value);
            ++writes;
        }

        int writes = 0;

    private:
        graphics::PieChartTextItem& slice_;
    };

    SliceWrapper(graphics::PieChartTextItem& slice, Id id, Id parentId)
        : PropertyGraphicsBaseItem(id, parentId)
        , slice_(slice)
    {
        if (!slice.getRadiusParentItem()) {
            beginProperties()
                .prop<edit::PropertyGraphicsItemPosition>(word("position"), slice)
                .prop<edit::PropertyGraphicsItemRotation>(word("rotation"), slice)
                .endProperties();
        }
        const bool inRing = slice.getOrderedParentItem() != nullptr;
        beginProperties()
            .prop<edit::PropertyOrderedItemOrder>(word("order"), slice, inRing)
            .prop<edit::PropertyCountItemCount>(word("count"), slice)
            .prop<edit::PropertyRadiusOffsetFromParent>(word("radius"), slice)
            .prop<edit::PropertyCustomTraceItemPen>(word("border"), slice)
            .prop<edit::PropertyCustomShapeItemBrush>(word("fill"), slice)
            .prop<Label>(word("text"), slice)
            .endProperties();
    }

    int getType() const override { return TypeId; }
    QGraphicsItem* getItem() const override { return &slice_; }

private:
    static edit::PropertyInfo word(const char* text)
    {
        const QString word = QString::fromLatin1(text);
        return { word, word, word };
    }

    graphics::PieChartTextItem& slice_;
};

} // namespace wz::test
