/*
 * Supplies what a leaf does unless its class overrides it: it is shown, it is saved, and its
 * widget reports changes to no one.
 */
#include "edit/PropertyBasic.h"

#include <QWidget>

namespace wz::edit {

PropertyBasic::PropertyBasic(const PropertyInfo& info)
    : Property(info, false)
{
}

QWidget* PropertyBasic::createWidget(QObject* /*receiver*/, const char* /*member*/) const
{
    return createWidget();
}

bool PropertyBasic::isWidgetAccessible() const
{
    return true;
}

bool PropertyBasic::isSaveable() const
{
    return true;
}

QWidget* PropertyBasic::connectChange(
    QWidget* widget, const char* signal, QObject* receiver, const char* member)
{
    // The signatures are matched at run time, so a misspelled one still compiles but connects
    // nothing.
    QObject::connect(widget, signal, receiver, member);
    return widget;
}

} // namespace wz::edit
