#pragma once

#include "edit/PropertyInteger.h"
#include "graphics/OrderedItem.h"

namespace wz::edit {

// The item's place among its siblings, through the item's own rules (clamping, exchange with
// a sibling). Always saved; shown in the property sheet only when built accessible.
class PropertyOrderedItemOrder : public PropertyInteger {
public:
    PropertyOrderedItemOrder(
        const PropertyInfo& info, graphics::OrderedItem& item, bool accessible);

    qint64 getValue() const override;
    // A value beyond the int range is held at its end before the item clamps it.
    void setValue(qint64 value) override;
    int min() const override;
    bool isWidgetAccessible() const override;

private:
    graphics::OrderedItem& item_;
    const bool accessible_;
};

} // namespace wz::edit
