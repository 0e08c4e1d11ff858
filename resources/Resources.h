#pragma once

namespace wz {

// Registers the compiled-in icons and images. A static library's resources are only linked
// when something calls this, so the program and every test that shows them call it at start.
// Calling it again does no harm.
void initResources();

} // namespace wz
