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
#include "tests/edit/PlainProperties.h"

namespace wz::test {

// A test-only editable item over a real ring slice, with the property list an editable slice
// has (under any type number the test gives it): position and rotation only at top level, then
// order, count, thickness, outline, fill and label.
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

    SliceWrapper(graphics::PieChartTextItem& slice, Id id, Id parentId, int type = TypeId)
        : PropertyGraphicsBaseItem(id, parentId)
        , slice_(slice)
        , type_(type)
    {
        if (!slice.getRadiusParentItem()) {
            beginProperties()
                .prop<edit::PropertyGraphicsItemPosition>(infoOf(QStringLiteral("position")), slice)
                .prop<edit::PropertyGraphicsItemRotation>(infoOf(QStringLiteral("rotation")), slice)
                .endProperties();
        }
        const bool inRing = slice.getOrderedParentItem() != nullptr;
        beginProperties()
            .prop<edit::PropertyOrderedItemOrder>(infoOf(QStringLiteral("order")), slice, inRing)
            .prop<edit::PropertyCountItemCount>(infoOf(QStringLiteral("count")), slice)
            .prop<edit::PropertyRadiusOffsetFromParent>(infoOf(QStringLiteral("radius")), slice)
            .prop<edit::PropertyCustomTraceItemPen>(infoOf(QStringLiteral("border")), slice)
            .prop<edit::PropertyCustomShapeItemBrush>(infoOf(QStringLiteral("fill")), slice)
            .prop<Label>(infoOf(QStringLiteral("text")), slice)
            .endProperties();
    }

    int getType() const override { return type_; }
    QGraphicsItem* getItem() const override { return &slice_; }

private:
    graphics::PieChartTextItem& slice_;
    const int type_;
};

} // namespace wz::test
