/*
 * Stores the three texts of a property as given, without any check.
 */
#include "edit/PropertyInfo.h"

namespace wz::edit {

PropertyInfo::PropertyInfo(const QString& path, const QString& name, const QString& label)
    : path(path)
    , name(name)
    , label(label)
{
}

} // namespace wz::edit
