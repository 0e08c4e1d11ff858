#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace wz {

// The question before a modified chart is closed: Save, No or Cancel. True when closing may go
// on: No, or Save and `save` gave true.
bool askToSave(QWidget* window, const QString& title, const QString& question,
    const std::function<bool()>& save);

} // namespace wz
