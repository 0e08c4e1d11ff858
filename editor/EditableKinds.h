#pragma once

namespace wz::edit {

class GraphicsItemManager;

// Registers the chart editor's six editable kinds, in the editor's order: arc bracket, arc
// text, slice, rect text, line, subspace.
void registerEditableKinds(GraphicsItemManager& registry);

} // namespace wz::edit
