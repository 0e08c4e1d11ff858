#pragma once

#include "edit/PropertyBool.h"
#include "graphics/RotationChildItem.h"

namespace wz::edit {

// Whether the item keeps its size and rotation on the screen whatever the view does.
class PropertyIgnoreTransformations : public PropertyBool {
public:
    PropertyIgnoreTransformations(const PropertyInfo& info, graphics::RotationChildItem& item);

    bool getValue() const override;
    void setValue(bool value) override;

private:
    graphics::RotationChildItem& item_;
};

} // namespace wz::edit
