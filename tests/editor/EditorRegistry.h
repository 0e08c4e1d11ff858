#pragma once

#include "editor/EditableKinds.h"
#include "editor/GraphicsItemManager.h"

namespace wz::test {

// A registry of the six editable kinds, registered in the chart editor's order, for tests of
// the editor library that do not link the editor window.
class EditorRegistry : public edit::GraphicsItemManager {
public:
    EditorRegistry() { edit::registerEditableKinds(*this); }
};

} // namespace wz::test
