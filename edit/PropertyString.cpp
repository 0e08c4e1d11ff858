/*
 * Carries a text between its JSON, variant and line-edit forms, each conversion going through the
 * getValue() and setValue() that a subclass supplies.
 */
#include "edit/PropertyString.h"

#include <QLineEdit>

namespace wz::edit {

PropertyString::PropertyString(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyString::getJsonValue() const
{
    return getValue();
}

void PropertyString::setJsonValue(const QJsonValue& value)
{
    // A JSON value that is no string, such as the number 5 or a missing key, becomes an empty
    // text.
    setValue(value.toString());
}

QWidget* PropertyString::createWidget() const
{
    auto* edit = new QLineEdit;
    edit->setText(getValue());
    return edit;
}

QWidget* PropertyString::createWidget(QObject* receiver, const char* member) const
{
    // editingFinished() comes on Return or loss of focus, not on each keystroke.
    return connectChange(createWidget(), SIGNAL(editingFinished()), receiver, member);
}

void PropertyString::updateWidget(QWidget* widget) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(getValue());
}

void PropertyString::updateFromWidget(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        setValue(edit->text());
}

QVariant PropertyString::getVariant() const
{
    return getValue();
}

void PropertyString::setVariant(const QVariant& value)
{
    // Unlike the JSON path, a number is converted here: 5 becomes "5".
    setValue(value.toString());
}

} // namespace wz::edit
