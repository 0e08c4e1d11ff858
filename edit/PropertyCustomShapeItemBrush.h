#pragma once

#include "edit/PropertyBrush.h"
#include "graphics/CustomShapeItem.h"

namespace wz::edit {

// The fill brush of a shaped item.
class PropertyCustomShapeItemBrush : public PropertyBrush {
public:
    PropertyCustomShapeItemBrush(const PropertyInfo& info, graphics::CustomShapeItem& item);

    QBrush getValue() const override;
    void setValue(const QBrush& value) override;

private:
    graphics::CustomShapeItem& item_;
};

} // namespace wz::edit
