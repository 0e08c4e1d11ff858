#pragma once

namespace wz {

// Makes the C allocator merge small freed blocks at once instead of parking them for reuse.
// A taxonomy is millions of small nodes freed together: parked, they are merged later in
// one long pass, which doubles the time releasing them takes. Call at program start,
// before any thread is made.
void mergeFreedBlocksAtOnce();

} // namespace wz
