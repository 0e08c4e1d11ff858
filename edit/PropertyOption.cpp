/*
 * Translates between the id a subclass stores and the text a combo box shows. Ids go out to JSON
 * and variants as they are, while the way back from the widget runs through the text, by
 * getIdByName. The table must be filled before createWidget, which copies its texts into the box.
 */
#include "edit/PropertyOption.h"

#include <QComboBox>

namespace wz::edit {

PropertyOption::PropertyOption(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyOption::getJsonValue() const
{
    return getValue();
}

void PropertyOption::setJsonValue(const QJsonValue& value)
{
    // Anything but a whole number in the int range reads as 0.
    setValue(value.toInt(0));
}

QWidget* PropertyOption::createWidget() const
{
    auto* box = new QComboBox;
    for (const QString& text : options_)
        box->addItem(text);
    // The first text added to the empty box became its current one, so a value without an entry
    // shows the first option.
    selectValue(*box);
    return box;
}

QWidget* PropertyOption::createWidget(QObject* receiver, const char* member) const
{
    // The connection is made after the box is filled and its value selected, so neither step
    // reaches the receiver.
    return connectChange(createWidget(), SIGNAL(currentIndexChanged(int)), receiver, member);
}

void PropertyOption::updateWidget(QWidget* widget) const
{
    if (auto* box = qobject_cast<QComboBox*>(widget))
        selectValue(*box);
}

void PropertyOption::updateFromWidget(QWidget* widget)
{
    if (auto* box = qobject_cast<QComboBox*>(widget))
        setValue(getIdByName(box->currentText()));
}

QVariant PropertyOption::getVariant() const
{
    return getValue();
}

void PropertyOption::setVariant(const QVariant& value)
{
    setValue(value.toInt());
}

void PropertyOption::addOption(int id, const QString& text)
{
    options_[id] = text;
}

QMap<int, QString> PropertyOption::translatedTable(std::initializer_list<const char*> texts)
{
    QMap<int, QString> table;
    int id = 0;
    for (const char* text : texts)
        table.insert(id++, QObject::tr(text));
    return table;
}

void PropertyOption::setOptions(const QMap<int, QString>& options)
{
    // Assigning a QMap only raises a reference count; a later addOption detaches this instance's
    // table and leaves the others alone.
    options_ = options;
}

int PropertyOption::getIdByName(const QString& text) const
{
    // QMap iterates in ascending key order, so the first match has the lowest id.
    for (auto option = options_.cbegin(); option != options_.cend(); ++option) {
        if (option.value() == text)
            return option.key();
    }
    return 0;
}

void PropertyOption::selectValue(QComboBox& box) const
{
    const auto option = options_.constFind(getValue());
    if (option != options_.cend())
        box.setCurrentText(option.value());
}

} // namespace wz::edit
