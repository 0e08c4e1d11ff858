#pragma once

#include "edit/PropertyOption.h"
#include "edit/PropertySet.h"
#include "graphics/AnchorItem.h"

namespace wz::edit {

// The anchor point of an orthogonal text, edited as its horizontal and vertical alignment;
// each part reads and writes the item directly.
class PropertyAnchor : public PropertySet {
public:
    // Ids are the item's anchor values; an id outside them changes nothing.
    class Horizontal : public PropertyOption {
    public:
        Horizontal(const PropertyInfo& info, graphics::AnchorItem& item);

        int getValue() const override;
        void setValue(int value) override;

    private:
        graphics::AnchorItem& item_;
    };

    class Vertical : public PropertyOption {
    public:
        Vertical(const PropertyInfo& info, graphics::AnchorItem& item);

        int getValue() const override;
        void setValue(int value) override;

    private:
        graphics::AnchorItem& item_;
    };

    PropertyAnchor(const PropertyInfo& info, graphics::AnchorItem& item);
};

} // namespace wz::edit
