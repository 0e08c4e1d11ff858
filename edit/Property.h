#pragma once

#include "edit/PropertyInfo.h"

#include <QJsonValue>

namespace wz::edit {

// A node of a property tree: a leaf (PropertyBasic) holding one value, or a set
// (PropertySet) of further properties; nothing else derives from it. Trees are built once and
// held by shared pointers, so a property is never copied.
class Property {
public:
    virtual ~Property();
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    virtual QJsonValue getJsonValue() const = 0;
    virtual void setJsonValue(const QJsonValue& value) = 0;

    // Whether this is a PropertySet rather than a PropertyBasic. Walks ask it at every step,
    // where a dynamic cast would take most of their time.
    bool isSet() const { return isSet_; }

    const PropertyInfo info;

private:
    friend class PropertyBasic;
    friend class PropertySet;

    Property(const PropertyInfo& info, bool isSet);

    const bool isSet_;
};

} // namespace wz::edit
