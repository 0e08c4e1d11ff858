#include "tests/support/MenuActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace wz::test {

QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text)
{
    for (QAction* menuEntry : window.menuBar()->actions()) {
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

} // namespace wz::test
