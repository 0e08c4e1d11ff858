#pragma once

#include "tests/support/DialogScript.h"

#include <QMessageBox>

namespace wz::test {

// Whether closing the window's chart would ask to save; the question is cancelled, so nothing
// changes. Without a question the chart is closed: a test asks last.
template <typename Window> bool asksToSave(Window& window)
{
    DialogScript script;
    script.pressButton(QMessageBox::Cancel);
    const bool closed = window.slotFileClose();
    return !closed && script.isComplete();
}

} // namespace wz::test
