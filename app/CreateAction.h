#pragma once

#include <QString>

class QAction;
class QObject;

namespace wz {

// An action of a main window: its text, status tip and, unless `icon` is empty, the icon of
// that resource path.
QAction* createAction(
    QObject* parent, const QString& text, const QString& statusTip, const QString& icon);

} // namespace wz
