#include "edit/PropertyFont.h"

#include "edit/FontEditWidget.h"

namespace wz::edit {

namespace {

// QFont::fromString warns about a text it cannot read, so the text is held to its rule first:
// one, two or nine to eleven fields separated by commas, the first one not empty.
bool isFontDescription(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QVector<QStringRef> fields = trimmed.splitRef(QLatin1Char(','));
    const int count = fields.size();
    return (count <= 2 || (count >= 9 && count <= 11)) && !fields.first().isEmpty();
}

QFont fontFromText(const QString& text)
{
    QFont font;
    if (isFontDescription(text))
        font.fromString(text);
    return font;
}

} // namespace

PropertyFont::PropertyFont(const PropertyInfo& info)
    : PropertyBasic(info)
{
}

QJsonValue PropertyFont::getJsonValue() const
{
    return getValue().toString();
}

void PropertyFont::setJsonValue(const QJsonValue& value)
{
    setValue(fontFromText(value.toString()));
}

QWidget* PropertyFont::createWidget() const
{
    auto* edit = new FontEditWidget;
    edit->setFont(getValue());
    return edit;
}

QWidget* PropertyFont::createWidget(QObject* receiver, const char* member) const
{
    return connectChange(createWidget(), SIGNAL(editingFinished()), receiver, member);
}

void PropertyFont::updateWidget(QWidget* widget) const
{
    if (auto* edit = qobject_cast<FontEditWidget*>(widget))
        edit->setFont(getValue());
}

void PropertyFont::updateFromWidget(QWidget* widget)
{
    if (auto* edit = qobject_cast<FontEditWidget*>(widget))
        setValue(edit->getFont());
}

QVariant PropertyFont::getVariant() const
{
    return getValue().toString();
}

void PropertyFont::setVariant(const QVariant& value)
{
    setValue(toQFont(value));
}

QFont PropertyFont::toQFont(const QVariant& value)
{
    return fontFromText(value.toString());
}

} // namespace wz::edit
