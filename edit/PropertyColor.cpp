/*
 * Carries a colour between a subclass's getValue() and setValue() and its edit widget or text
 * form. JSON and variants share one text format, written by text() and read by QColor, so both
 * keep the alpha.
 */
#include "edit/PropertyColor.h"

#include "edit/ColorEditWidget.h"

namespace wz::edit {

PropertyColor::PropertyColor(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyColor::getJsonValue() const
{
    return text();
}

void PropertyColor::setJsonValue(const QJsonValue& value)
{
    // A JSON value that is not a string gives the invalid colour, which is still passed to
    // setValue(). Besides the written form, QColor also reads names such as "red".
    setValue(QColor(value.toString()));
}

QWidget* PropertyColor::createWidget() const
{
    auto* edit = new ColorEditWidget;
    edit->setColor(getValue());
    return edit;
}

QWidget* PropertyColor::createWidget(QObject* receiver, const char* member) const
{
    return connectChange(createWidget(), SIGNAL(editingFinished()), receiver, member);
}

void PropertyColor::updateWidget(QWidget* widget) const
{
    if (auto* edit = qobject_cast<ColorEditWidget*>(widget))
        edit->setColor(getValue());
}

void PropertyColor::updateFromWidget(QWidget* widget)
{
    if (auto* edit = qobject_cast<ColorEditWidget*>(widget))
        setValue(edit->getColor());
}

QVariant PropertyColor::getVariant() const
{
    return text();
}

void PropertyColor::setVariant(const QVariant& value)
{
    setValue(toQColor(value));
}

QColor PropertyColor::toQColor(const QVariant& value)
{
    return QColor(value.toString());
}

QString PropertyColor::text() const
{
    // HexArgb puts the alpha first: red with alpha 128 gives "#80ff0000". The default format of
    // name() would drop the alpha.
    return getValue().name(QColor::HexArgb);
}

} // namespace wz::edit
