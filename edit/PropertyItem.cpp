/*
 * Wraps the flat JSON of a property list in an item record, and supplies the defaults of an item
 * without relations: parent id 0, no children and a setParent without effect.
 */
#include "edit/PropertyItem.h"

#include <QJsonObject>

namespace wz::edit {

PropertyItem::PropertyItem() = default;

PropertyItem::PropertyItem(const PropertyInfo& info)
    : PropertySet(info)
{
}

QJsonValue PropertyItem::getJsonValue() const
{
    QJsonObject record;
    record.insert(QStringLiteral("id"), getId());
    record.insert(QStringLiteral("parent-id"), getParentId());
    record.insert(QStringLiteral("type"), getType());
    // Qualified on purpose: an unqualified call would enter this override again without end.
    record.insert(QStringLiteral("data"), PropertySet::getJsonValue());
    return record;
}

void PropertyItem::setJsonValue(const QJsonValue& value)
{
    // A missing key gives an undefined value here, which PropertySet reads as an empty object.
    PropertySet::setJsonValue(value.toObject().value(QStringLiteral("data")));
}

PropertyItem::Id PropertyItem::getParentId() const
{
    return 0;
}

std::vector<PropertyItem::Id> PropertyItem::getChildrenId() const
{
    return {};
}

void PropertyItem::setParent(PropertyItem* /*parent*/)
{
}

bool PropertyItem::operator==(const PropertyItem& other) const
{
    return getId() == other.getId() && getType() == other.getType();
}

} // namespace wz::edit
