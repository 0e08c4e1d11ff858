#pragma once

#include "edit/PropertyBasic.h"

#include <QMap>

#include <initializer_list>

class QComboBox;

namespace wz::edit {

// One choice from a table of ids and texts, edited with a combo box of the texts in id order.
// Its JSON and variant forms are the id.
class PropertyOption : public PropertyBasic {
public:
    explicit PropertyOption(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    void setJsonValue(const QJsonValue& value) override;
    QWidget* createWidget() const override;
    QWidget* createWidget(QObject* receiver, const char* member) const override;
    void updateWidget(QWidget* widget) const override;
    void updateFromWidget(QWidget* widget) override;
    QVariant getVariant() const override;
    void setVariant(const QVariant& value) override;

    virtual int getValue() const = 0;
    virtual void setValue(int value) = 0;

    // A repeated id replaces its text.
    void addOption(int id, const QString& text);
    // The lowest id with that text, 0 when none has it.
    int getIdByName(const QString& text) const;

protected:
    // A table of the ids 0, 1, 2 and so on, each text translated in the context "QObject".
    static QMap<int, QString> translatedTable(std::initializer_list<const char*> texts);
    // Takes a whole table at once. The table is shared, not copied: a subclass builds its
    // table once and every instance refers to it.
    void setOptions(const QMap<int, QString>& options);

private:
    // Selects the value's text; a value without an entry leaves the box as it is.
    void selectValue(QComboBox& box) const;

    QMap<int, QString> options_;
};

} // namespace wz::edit
