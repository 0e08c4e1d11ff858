#pragma once

#include "edit/PropertyInteger.h"
#include "graphics/CountItem.h"

namespace wz::edit {

// The item's own count, 64-bit throughout; the item makes a negative count 0.
class PropertyCountItemCount : public PropertyInteger {
public:
    PropertyCountItemCount(const PropertyInfo& info, graphics::CountItem& item);

    qint64 getValue() const override;
    void setValue(qint64 value) override;
    int min() const override;

private:
    graphics::CountItem& item_;
};

} // namespace wz::edit
