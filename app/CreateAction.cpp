/*
 * Makes a QAction that its parent deletes; with a null parent the caller owns it.
 */
#include "app/CreateAction.h"

#include <QAction>
#include <QIcon>

namespace wz {

QAction* createAction(
    QObject* parent, const QString& text, const QString& statusTip, const QString& icon)
{
    auto* action = new QAction(text, parent);
    action->setStatusTip(statusTip);
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    return action;
}

} // namespace wz
