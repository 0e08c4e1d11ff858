/*
 * Splits a point into two leaves that refer back to the owning PropertyPointF and hold no
 * coordinate themselves. Changing both takes two writes of the whole point, and in between the
 * owner holds one new and one old coordinate.
 */
#include "edit/PropertyPointF.h"

#include <QObject>

namespace wz::edit {

PropertyPointF::PointX::PointX(const PropertyInfo& info, PropertyPointF& parent)
    : PropertyDouble(info)
    , parent_(parent)
{
}

double PropertyPointF::PointX::getValue() const
{
    return parent_.getValue().x();
}

void PropertyPointF::PointX::setValue(double value)
{
    // From (3, 4), setting x to 7 writes (7, 4): y is whatever the owner reports now.
    QPointF point = parent_.getValue();
    point.setX(value);
    parent_.setValue(point);
}

PropertyPointF::PointY::PointY(const PropertyInfo& info, PropertyPointF& parent)
    : PropertyDouble(info)
    , parent_(parent)
{
}

double PropertyPointF::PointY::getValue() const
{
    return parent_.getValue().y();
}

void PropertyPointF::PointY::setValue(double value)
{
    QPointF point = parent_.getValue();
    point.setY(value);
    parent_.setValue(point);
}

PropertyPointF::PropertyPointF(const PropertyInfo& info)
    : PropertySet(info)
{
    // The leaves' paths are this set's path with ".x" and ".y" added.
    beginProperties()
        .prop<PointX>(
            partInfo(QStringLiteral(".x"), QStringLiteral("x"), QObject::tr("x coordinate")), *this)
        .prop<PointY>(
            partInfo(QStringLiteral(".y"), QStringLiteral("y"), QObject::tr("y coordinate")), *this)
        .endProperties();
}

} // namespace wz::edit
