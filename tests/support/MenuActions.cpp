/*
 * Finds menu actions by their text and turns menus and tool bars into string lists that a test can
 * compare in one go. Texts are matched exactly as set, including the '&' of a mnemonic.
 * menuActionPaths() builds the "menu/text" form that menuAction() splits again, and
 * enabledMenuActionPaths() feeds the one into the other. Only the direct entries of a menu are
 * visited: a submenu appears as a single entry, without its contents.
 */
#include "tests/support/MenuActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace wz::test {

QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text)
{
    for (QAction* menuEntry : window.menuBar()->actions()) {
        // The search goes on after a menu of the right title that lacks the action, so a second
        // menu of the same title is looked at too.
        if (menuEntry->text() != menu || !menuEntry->menu())
            continue;
        for (QAction* action : menuEntry->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    qFatal("no action %s in menu %s", qPrintable(text), qPrintable(menu));
}

QAction* menuAction(QMainWindow& window, const QString& path)
{
    // "&File/Open" gives "&File" and "Open". The path must contain a slash, and anything after a
    // second one is ignored.
    const QStringList parts = path.split(QLatin1Char('/'));
    return menuAction(window, parts.at(0), parts.at(1));
}

QStringList menuActionPaths(QMainWindow& window)
{
    QStringList paths;
    for (QAction* menuEntry : window.menuBar()->actions()) {
        for (QAction* action : menuEntry->menu()->actions()) {
            if (!action->isSeparator())
                paths.append(menuEntry->text() + QLatin1Char('/') + action->text());
        }
    }
    return paths;
}

QStringList enabledMenuActionPaths(QMainWindow& window)
{
    QStringList paths;
    for (const QString& path : menuActionPaths(window)) {
        if (menuAction(window, path)->isEnabled())
            paths.append(path);
    }
    return paths;
}

QStringList menuListing(QMainWindow& window)
{
    QStringList menus;
    for (QAction* menuEntry : window.menuBar()->actions()) {
        QStringList entries;
        // A menu "&File" with Open, a separator and Exit is listed as "&File: Open,-,Exit".
        for (QAction* entry : menuEntry->menu()->actions())
            entries.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
        menus.append(menuEntry->text() + QLatin1String(": ") + entries.join(QLatin1Char(',')));
    }
    return menus;
}

QStringList toolBarListing(QMainWindow& window)
{
    QStringList toolBars;
    // The search covers nested children too, and the order is that of the object tree, not of the
    // layout on screen.
    for (QToolBar* toolBar : window.findChildren<QToolBar*>()) {
        QStringList entries;
        for (QAction* entry : toolBar->actions())
            entries.append(entry->text());
        toolBars.append(
            toolBar->windowTitle() + QLatin1String(": ") + entries.join(QLatin1Char(',')));
    }
    return toolBars;
}

void compareAction(
    const QAction& action, const QString& statusTip, const QString& icon, bool checkable)
{
    QCOMPARE(action.statusTip(), statusTip);
    QVERIFY(action.shortcut().isEmpty());
    QCOMPARE(action.isCheckable(), checkable);
    if (icon.isEmpty()) {
        QVERIFY(action.icon().isNull());
        return;
    }
    const QSize size(32, 32);
    // The expected icon must itself load; otherwise a wrong path would give two null images, which
    // compare as equal.
    QVERIFY(!QIcon(icon).pixmap(size).isNull());
    // QIcon has no comparison of its own, so both are drawn at the same size and compared as
    // images.
    QCOMPARE(action.icon().pixmap(size).toImage(), QIcon(icon).pixmap(size).toImage());
}

} // namespace wz::test
