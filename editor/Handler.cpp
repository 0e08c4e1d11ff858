#include "editor/Handler.h"

namespace wz::edit {

bool Handler::isDeletable() const
{
    return true;
}

} // namespace wz::edit
