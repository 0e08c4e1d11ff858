/*
 * Carries a yes-or-no value between a subclass's getValue() and setValue() and its check box, JSON
 * and variant forms.
 */
#include "edit/PropertyBool.h"

#include <QCheckBox>

namespace wz::edit {

PropertyBool::PropertyBool(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyBool::getJsonValue() const
{
    return getValue();
}

void PropertyBool::setJsonValue(const QJsonValue& value)
{
    // Only a JSON boolean counts: the number 1 and the text "true" both read as false, whereas
    // setVariant() takes either as true.
    setValue(value.toBool(false));
}

QWidget* PropertyBool::createWidget() const
{
    auto* box = new QCheckBox;
    box->setChecked(getValue());
    return box;
}

QWidget* PropertyBool::createWidget(QObject* receiver, const char* member) const
{
    return connectChange(createWidget(), SIGNAL(stateChanged(int)), receiver, member);
}

void PropertyBool::updateWidget(QWidget* widget) const
{
    // A null or foreign widget fails the cast and is skipped. On a connected box, a changed state
    // emits stateChanged and so reaches the receiver.
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        box->setChecked(getValue());
}

void PropertyBool::updateFromWidget(QWidget* widget)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        setValue(box->isChecked());
}

QVariant PropertyBool::getVariant() const
{
    return getValue();
}

void PropertyBool::setVariant(const QVariant& value)
{
    setValue(value.toBool());
}

} // namespace wz::edit
