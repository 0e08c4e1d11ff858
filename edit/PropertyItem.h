#pragma once

#include "edit/PropertySet.h"

#include <QtGlobal>

#include <vector>

namespace wz::edit {

// The property list of one chart item with the item's identity: its id, its type number and
// its parent's id. Its JSON form is the item record: "id", "parent-id", "type" and "data",
// the list's own flat form.
class PropertyItem : public PropertySet {
public:
    // Positive; 0 means no item or no parent. Ids pass through JSON doubles, so they stay
    // exact up to 2^53.
    using Id = qint64;

    PropertyItem();
    explicit PropertyItem(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    // Reads "data" only: the identity is the manager's. A record without "data", or a value
    // that is no object, gives every leaf its default.
    void setJsonValue(const QJsonValue& value) override;

    virtual Id getId() const = 0;
    virtual int getType() const = 0;
    virtual Id getParentId() const;
    virtual std::vector<Id> getChildrenId() const;
    virtual void setParent(PropertyItem* parent);

    // Two wrappers of the same chart item are equal.
    bool operator==(const PropertyItem& other) const;
};

} // namespace wz::edit
