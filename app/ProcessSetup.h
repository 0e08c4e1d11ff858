#pragma once

namespace wz {

// What the program sets for its whole process at start, before any thread is made: the
// allocator's merging of freed blocks, and SIGXFSZ ignored, so that a write past a file-size
// limit fails and its caller reports it instead of the signal ending the program with the
// user's work.
void setUpProcess();

} // namespace wz
