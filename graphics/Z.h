#pragma once

// Z values that stack the chart item kinds among siblings.
namespace wz::graphics::Z {

constexpr double RINGITEM = -3000;
constexpr double LINEITEM = 7000;
constexpr double ARCBRACKETITEM = 8000;
constexpr double RECTBRACKETITEM = 8500;
constexpr double ARCTEXTITEM = 12000;
constexpr double RECTTEXTITEM = 13000;
constexpr double SUBSPACEITEM = -8000;

} // namespace wz::graphics::Z
