/*
 * Builds the common base of leaves and sets, whose kind is fixed at construction.
 */
#include "edit/Property.h"

namespace wz::edit {

Property::Property(const PropertyInfo& info, bool isSet)
    : info(info)
    , isSet_(isSet)
{
}

Property::~Property() = default;

} // namespace wz::edit
