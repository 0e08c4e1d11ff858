#pragma once

#include "edit/PropertyBasic.h"

namespace wz::edit {

// A real number, edited with a spin box of two decimals. The range binds the spin box only.
class PropertyDouble : public PropertyBasic {
public:
    explicit PropertyDouble(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    virtual double getValue() const = 0;
    virtual void setValue(double value) = 0;
    virtual double min() const;
    virtual double max() const;
};

} // namespace wz::edit
