#pragma once

#include "edit/Property.h"

#include <QVariant>

class QObject;
class QWidget;

namespace wz::edit {

// A leaf of a property tree: one value with its edit widget and its variant form.
class PropertyBasic : public Property {
public:
    explicit PropertyBasic(const PropertyInfo& info);

    // A new widget without parent that shows the current value.
    virtual QWidget* createWidget() const = 0;
    // The same, with the widget's change signal connected to `member` of `receiver` (a
    // SLOT() signature). Connected after the value is shown, so building it reaches no one.
    virtual QWidget* createWidget(QObject* receiver, const char* member) const;
    // Both ignore a widget that this kind of leaf does not make.
    virtual void updateWidget(QWidget* widget) const = 0;
    virtual void updateFromWidget(QWidget* widget) = 0;
    virtual QVariant getVariant() const = 0;
    virtual void setVariant(const QVariant& value) = 0;
    // Whether the property sheet shows the leaf.
    virtual bool isWidgetAccessible() const;
    // Whether the JSON form and snapshots hold the leaf.
    virtual bool isSaveable() const;

protected:
    // Connects `signal` (a SIGNAL() signature) of the widget to `member` of `receiver`.
    static QWidget* connectChange(
        QWidget* widget, const char* signal, QObject* receiver, const char* member);
};

} // namespace wz::edit
