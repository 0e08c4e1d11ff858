#pragma once

#include "edit/PropertyPen.h"
#include "graphics/CustomTraceItem.h"

namespace wz::edit {

// The outline pen of a traced item.
class PropertyCustomTraceItemPen : public PropertyPen {
public:
    PropertyCustomTraceItemPen(const PropertyInfo& info, graphics::CustomTraceItem& item);

    QPen getValue() const override;
    void setValue(const QPen& value) override;

private:
    graphics::CustomTraceItem& item_;
};

} // namespace wz::edit
