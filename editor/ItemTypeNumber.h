#pragma once

namespace wz::edit {

// The type number of each editable kind: saved as "type" in every item record, it keys the
// registry's kinds and lets undo make a deleted item again. 3 (a slice without label) and 4 (a
// pie sector) are reserved: no kind carries them, so no item of them is ever made.
enum ItemTypeNumber : int {
    ArcTextType = 1,
    PieChartTextType = 2,
    ArcBracketType = 5,
    RectTextType = 6,
    LineType = 7,
    SubSpaceType = 8,
};

} // namespace wz::edit
