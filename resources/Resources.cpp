#include "resources/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the registration function in the enclosing namespace, so it must
// be expanded outside ours.
static void initResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(resources);
}

namespace wz {

void initResources()
{
    initResourcesOutsideNamespace();
}

} // namespace wz
