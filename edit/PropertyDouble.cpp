/*
 * Carries a real number between a subclass's getValue() and setValue() and its spin box, JSON and
 * variant forms. Only the box applies min() and max(); JSON and variant values go to setValue()
 * unlimited.
 */
#include "edit/PropertyDouble.h"

#include <QDoubleSpinBox>

namespace wz::edit {

PropertyDouble::PropertyDouble(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyDouble::getJsonValue() const
{
    return getValue();
}

void PropertyDouble::setJsonValue(const QJsonValue& value)
{
    // Anything but a JSON number reads as 0, even the text "2.5", which setVariant() would convert
    // to 2.5.
    setValue(value.toDouble(0.0));
}

QWidget* PropertyDouble::createWidget() const
{
    auto* box = new QDoubleSpinBox;
    // The range comes before the value, because a new box stops at 99.99 and would cut 250 down to
    // that.
    box->setMinimum(min());
    box->setMaximum(max());
    box->setValue(getValue());
    return box;
}

QWidget* PropertyDouble::createWidget(QObject* receiver, const char* member) const
{
    return connectChange(createWidget(), SIGNAL(editingFinished()), receiver, member);
}

void PropertyDouble::updateWidget(QWidget* widget) const
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(widget))
        box->setValue(getValue());
}

void PropertyDouble::updateFromWidget(QWidget* widget)
{
    // The box holds a rounded and limited number: 1.2345 is shown as 1.23, and 1.23 is what is
    // written back.
    if (auto* box = qobject_cast<QDoubleSpinBox*>(widget))
        setValue(box->value());
}

QVariant PropertyDouble::getVariant() const
{
    return getValue();
}

void PropertyDouble::setVariant(const QVariant& value)
{
    setValue(value.toDouble());
}

double PropertyDouble::min() const
{
    return -99999.9;
}

double PropertyDouble::max() const
{
    return 99999.9;
}

} // namespace wz::edit
