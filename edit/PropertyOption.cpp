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
    setValue(value.toInt(0));
}

QWidget* PropertyOption::createWidget() const
{
    auto* box = new QComboBox;
    for (const auto& option : options_)
        box->addItem(option.second);
    selectValue(*box);
    return box;
}

QWidget* PropertyOption::createWidget(QObject* receiver, const char* member) const
{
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

void PropertyOption::addOptions(std::initializer_list<const char*> texts)
{
    int id = 0;
    for (const char* text : texts)
        addOption(id++, QObject::tr(text));
}

int PropertyOption::getIdByName(const QString& text) const
{
    for (const auto& option : options_) {
        if (option.second == text)
            return option.first;
    }
    return 0;
}

void PropertyOption::selectValue(QComboBox& box) const
{
    const auto option = options_.find(getValue());
    if (option != options_.end())
        box.setCurrentText(option->second);
}

} // namespace wz::edit
