#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;

namespace wz::test {

// The action of that text in the menu of that title ("&File", "Open"). A window without it
// ends the test program: every later step would only fail on a null pointer.
QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text);
// The same by "menu/text" ("&File/Open").
QAction* menuAction(QMainWindow& window, const QString& path);

// Every menu entry as "menu/text", in menu order, separators left out.
QStringList menuActionPaths(QMainWindow& window);
QStringList enabledMenuActionPaths(QMainWindow& window);

} // namespace wz::test
