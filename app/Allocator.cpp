/*
 * Turns off malloc's fast bins for the whole process by setting their size limit to zero.
 */
#include "app/Allocator.h"

#include <malloc.h>

namespace wz {

void mergeFreedBlocksAtOnce()
{
    mallopt(M_MXFAST, 0);
}

} // namespace wz
