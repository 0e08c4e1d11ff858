#pragma once

#include "edit/PropertyBasic.h"

#include <QFont>

namespace wz::edit {

// A font, edited with a font edit widget. Its JSON and variant forms are the text of
// QFont::toString(); a text that is no font description reads as the default font.
class PropertyFont : public PropertyBasic {
public:
    explicit PropertyFont(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    virtual QFont getValue() const = 0;
    virtual void setValue(const QFont& value) = 0;

    static QFont toQFont(const QVariant& value);
};

} // namespace wz::edit
