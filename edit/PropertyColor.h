#pragma once

#include "edit/PropertyBasic.h"

#include <QColor>

namespace wz::edit {

// A colour with its alpha, edited with a colour edit widget. Its JSON and variant forms are
// the text "#AARRGGBB"; a text that is no colour reads as the invalid colour.
class PropertyColor : public PropertyBasic {
public:
    explicit PropertyColor(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    virtual QColor getValue() const = 0;
    virtual void setValue(const QColor& value) = 0;

    static QColor toQColor(const QVariant& value);

private:
    QString text() const;
};

} // namespace wz::edit
