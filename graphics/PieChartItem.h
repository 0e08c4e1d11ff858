#pragma once

#include "graphics/CountItem.h"
#include "graphics/RingItem.h"

namespace wz::graphics {

// A ring slice with a count: the root of a counted tree gives every slice an angle in
// proportion to its subtree total, computed in floating point, so that saturated totals
// neither overflow nor lose their proportion. A root total of 0 gives every slice the angle 0.
class PieChartItem : public RingItem, public CountItem {
public:
    explicit PieChartItem(QGraphicsItem* parent = nullptr);

    using CountItem::updateCountFromParent;
    void updateCountFromParent(double rootTotal) override;

    // The room a straight label has before it is bent onto the ring's middle.
    QRectF getLabelRect() const;
    // Scene direction from the slice's centre to the middle of its label; y < 0 in the upper
    // half of the chart.
    QPointF getLabelCenter() const;
};

} // namespace wz::graphics
