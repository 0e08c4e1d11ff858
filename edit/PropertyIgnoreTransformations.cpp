/*
 * Forwards the flag to the chart item and keeps no copy, so each read asks the item anew. The item
 * must outlive this property.
 */
#include "edit/PropertyIgnoreTransformations.h"

namespace wz::edit {

PropertyIgnoreTransformations::PropertyIgnoreTransformations(
    const PropertyInfo& info, graphics::RotationChildItem& item)
    : PropertyBool(info)
    , item_(item)
{
}

bool PropertyIgnoreTransformations::getValue() const
{
    return item_.getIgnoreTransformations();
}

void PropertyIgnoreTransformations::setValue(bool value)
{
    item_.setIgnoreTransformations(value);
}

} // namespace wz::edit
