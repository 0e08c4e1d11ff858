#pragma once

#include "edit/PropertyBasic.h"

namespace wz::edit {

// A whole number, edited with a spin box. The value is 64-bit, so that counts beyond the int
// range survive JSON, variants and undo; the range binds the spin box only, which shows the
// value bounded to it.
class PropertyInteger : public PropertyBasic {
public:
    explicit PropertyInteger(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    // A JSON number is a double: only a whole one no larger than 2^53 is read, anything else
    // gives 0.
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    virtual qint64 getValue() const = 0;
    virtual void setValue(qint64 value) = 0;
    virtual int min() const;
    virtual int max() const;

private:
    int shownValue() const;
};

} // namespace wz::edit
