/*
 * Fixes how a text is saved, edited and exchanged as a variant, and leaves its storage to a
 * subclass, which must implement getValue() and setValue().
 */
#pragma once

#include "edit/PropertyBasic.h"

namespace wz::edit {

// A text, edited with a line edit.
class PropertyString : public PropertyBasic {
public:
    explicit PropertyString(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    // Builds on the createWidget() above, so both give the same line edit.
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    virtual QString getValue() const = 0;
    virtual void setValue(const QString& value) = 0;
};

} // namespace wz::edit
