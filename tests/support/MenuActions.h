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

// Every menu as "menu: entry,entry", a separator as "-", in menu order.
QStringList menuListing(QMainWindow& window);
// Every tool bar as "title: entry,entry".
QStringList toolBarListing(QMainWindow& window);

// Compares the action's status tip, checkability and icon, drawn as a pixmap (none where
// `icon` is empty), and checks that it has no shortcut. A mismatch fails the running test
// function and ends this check only: call it last.
void compareAction(
    const QAction& action, const QString& statusTip, const QString& icon, bool checkable);

} // namespace wz::test
