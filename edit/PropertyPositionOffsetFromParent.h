#pragma once

#include "edit/PropertyPointF.h"
#include "graphics/PositionChildItem.h"

namespace wz::edit {

// The item's offset from the point its parent offers, through the item's own rules.
class PropertyPositionOffsetFromParent : public PropertyPointF {
public:
    PropertyPositionOffsetFromParent(const PropertyInfo& info, graphics::PositionChildItem& item);

    QPointF getValue() const override;
    void setValue(const QPointF& value) override;

private:
    graphics::PositionChildItem& item_;
};

} // namespace wz::edit
