#!/usr/bin/env bash
# Builds the tests of the undo manager, the property sheet, the chart file, its loader, the
# item registry, the editable items, the handles, the editing scene and its chart files, the
# editor's scene and its window, alone and end to end, and of the sibling orders, the arc
# bracket's angle and the texts' kept outlines, with the address and undefined-behaviour
# sanitizers in build-sanitize/ and runs them there. Only these tests are built, so that CI
# stays within its time; CTest's summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=(tst_edit_undomanager tst_edit_propertieswidget tst_editor_jsondatafile tst_editor_loadjson
    tst_editor_graphicsitemmanager tst_editor_editableitems tst_editor_handlergeometry
    tst_editor_handlers tst_editor_itemgrid tst_editor_scene tst_editor_chartfile
    tst_editor_editorscene tst_editor_editorwindow tst_editor_endtoend
    tst_graphics_countorder tst_graphics_arcbracketitem tst_graphics_keptoutline)
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWZ_SANITIZE=ON
cmake --build build-sanitize --parallel "$(nproc)" --target "${tests[@]}"
cd build-sanitize
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
exec ctest --output-on-failure --parallel "$(nproc)" -R "$pattern"
