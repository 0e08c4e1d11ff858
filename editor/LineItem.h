#pragma once

#include "edit/PropertyPointF.h"
#include "editor/ItemTypeNumber.h"
#include "editor/PropertyGraphicsItem.h"
#include "graphics/LineItem.h"

namespace wz::edit {

class LineItemHandler;

// A straight segment. At the end of another segment, as in an elbow text, it has no position
// of its own.
class LineItem : public PropertyGraphicsItem<graphics::LineItem, LineType> {
public:
    using ItemHandler = LineItemHandler;

    class End : public PropertyPointF {
    public:
        End(const PropertyInfo& info, graphics::LineItem& item);

        QPointF getValue() const override;
        void setValue(const QPointF& value) override;

    private:
        graphics::LineItem& item_;
    };

    LineItem(graphics::LineItem& item, Id id, Id parentId);
};

} // namespace wz::edit
