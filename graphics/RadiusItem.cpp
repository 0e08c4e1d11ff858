/*
 * Unless overridden, an item reaches no further than its own radius.
 */
#include "graphics/RadiusItem.h"

namespace wz::graphics {

double RadiusItem::getRadiusFull() const
{
    return getRadius();
}

} // namespace wz::graphics
