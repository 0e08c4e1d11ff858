/*
 * Leaves a subclass just two methods to write, the getter and the setter of the value; the widget,
 * JSON and variant forms are all built on them.
 */
#pragma once

#include "edit/PropertyBasic.h"

namespace wz::edit {

// A yes-or-no value, edited with a check box.
class PropertyBool : public PropertyBasic {
public:
    explicit PropertyBool(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    // Called again for each widget, JSON or variant request, since no value is cached here.
    virtual bool getValue() const = 0;
    virtual void setValue(bool value) = 0;
};

} // namespace wz::edit
