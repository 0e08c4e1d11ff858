/*
 * Sizes and turns a slice and its descendants from their totals, and works out the flat room and
 * the direction of a slice's label.
 */
#include "graphics/PieChartItem.h"

#include "graphics/Geometry.h"

namespace wz::graphics {

PieChartItem::PieChartItem(QGraphicsItem* parent)
    : RingItem(parent)
{
    setFlag(QGraphicsItem::ItemStacksBehindParent);
}

// A root total of 0 gives every slice the share 0 rather than 0 / 0.
void PieChartItem::updateCountFromParent(double rootTotal)
{
    setPercentage(rootTotal > 0 ? 100.0 * getTotalF() / rootTotal : 0.0);
    double rotation = 0;
    for (auto* child : sortedChildren<PieChartItem>()) {
        child->setRot(rotation);
        // This call settles the child's share of the root total, so its angle is added to the
        // rotation only afterwards.
        child->updateCountFromParent(rootTotal);
        rotation += child->getAngle();
    }
}

QRectF PieChartItem::getLabelRect() const
{
    return QRectF(0, 0, getAngleRad() * getLabelRadius(), getRadiusOffsetFromParent());
}

QPointF PieChartItem::getLabelCenter() const
{
    const double labelRadius = getLabelRadius();
    if (labelRadius <= 0)
        return QPointF(0, 0);
    QPointF middle(-getAngleRad() * labelRadius / 2, -getRadiusOffsetFromParent() / 2);
    polarTransform(middle, labelRadius, +1);
    // Subtracting the mapped origin cancels the slice's place in the scene and leaves only a
    // direction.
    return mapToScene(middle) - mapToScene(QPointF(0, 0));
}

} // namespace wz::graphics
