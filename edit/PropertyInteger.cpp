/*
 * Carries a 64-bit whole number between a subclass's getValue and setValue and its JSON, variant
 * and spin box forms. JSON input is filtered by wholeNumber and the spin box gets its number from
 * shownValue; the variant form passes the full 64 bits.
 */
#include "edit/PropertyInteger.h"

#include <QSpinBox>

#include <cmath>

namespace wz::edit {

namespace {

qint64 wholeNumber(const QJsonValue& value)
{
    // 2^53: up to it, every whole number is exact as a double.
    constexpr double exactLimit = 9007199254740992.0;
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Truncation changes 2.5 to 2, so it is refused; 1e300 is whole but beyond the limit, and
    // casting it to qint64 would be undefined.
    if (std::trunc(number) != number || std::abs(number) > exactLimit)
        return 0;
    return static_cast<qint64>(number);
}

} // namespace

PropertyInteger::PropertyInteger(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyInteger::getJsonValue() const
{
    return getValue();
}

void PropertyInteger::setJsonValue(const QJsonValue& value)
{
    setValue(wholeNumber(value));
}

QWidget* PropertyInteger::createWidget() const
{
    auto* box = new QSpinBox;
    // The range is set before the value: a new spin box runs from 0 to 99 and would clamp a larger
    // value.
    box->setMinimum(min());
    box->setMaximum(max());
    box->setValue(shownValue());
    return box;
}

QWidget* PropertyInteger::createWidget(QObject* receiver, const char* member) const
{
    // This signal comes with Enter or the loss of focus, so half-typed numbers are not reported.
    return connectChange(createWidget(), SIGNAL(editingFinished()), receiver, member);
}

void PropertyInteger::updateWidget(QWidget* widget) const
{
    if (auto* box = qobject_cast<QSpinBox*>(widget))
        box->setValue(shownValue());
}

void PropertyInteger::updateFromWidget(QWidget* widget)
{
    if (auto* box = qobject_cast<QSpinBox*>(widget))
        setValue(box->value());
}

QVariant PropertyInteger::getVariant() const
{
    return QVariant(qlonglong(getValue()));
}

void PropertyInteger::setVariant(const QVariant& value)
{
    setValue(value.toLongLong());
}

int PropertyInteger::min() const
{
    return 0;
}

int PropertyInteger::max() const
{
    return 999999999;
}

// Bounded before it reaches the int of the spin box, never cut down to it.
int PropertyInteger::shownValue() const
{
    // With the default range 5000000000 shows as 999999999, where a bare cast would give
    // 705032704. qBound needs min() to be no greater than max().
    return static_cast<int>(qBound<qint64>(min(), getValue(), max()));
}

} // namespace wz::edit
