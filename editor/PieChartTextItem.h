#pragma once

#include "edit/PropertyBool.h"
#include "edit/PropertyDrawableText.h"
#include "editor/ItemTypeNumber.h"
#include "editor/PropertyGraphicsItem.h"
#include "graphics/PieChartTextItem.h"

namespace wz::edit {

class PieChartItemHandler;

// A ring slice with its curved label. A top-level slice also has its position and rotation;
// "order" is always saved but shown only inside a ring.
class PieChartTextItem : public PropertyGraphicsItem<graphics::PieChartTextItem, PieChartTextType> {
public:
    using ItemHandler = PieChartItemHandler;

    // The label as a whole, followed by its visibility.
    class Text : public PropertyDrawableText {
    public:
        // Whether the label is drawn. Its path is the bare "show", outside the label's own.
        class Show : public PropertyBool {
        public:
            Show(const PropertyInfo& info, graphics::PieChartTextItem& slice);

            bool getValue() const override;
            void setValue(bool value) override;

        private:
            graphics::PieChartTextItem& slice_;
        };

        Text(const PropertyInfo& info, graphics::PieChartTextItem& slice);

        graphics::DrawableText getValue() const override;
        void setValue(const graphics::DrawableText& value) override;

    private:
        graphics::PieChartTextItem& slice_;
    };

    PieChartTextItem(graphics::PieChartTextItem& slice, Id id, Id parentId);
};

} // namespace wz::edit
