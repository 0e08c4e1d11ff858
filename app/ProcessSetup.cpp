#include "app/ProcessSetup.h"

#include "app/Allocator.h"

#include <csignal>

namespace wz {

void setUpProcess()
{
    mergeFreedBlocksAtOnce();
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace wz
