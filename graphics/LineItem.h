#pragma once

#include "graphics/CustomTraceItem.h"
#include "graphics/PositionOffsetItem.h"
#include "graphics/PositionParentItem.h"
#include "graphics/RotationChildItem.h"

namespace wz::graphics {

// A straight segment from the item's origin to its end point, where its children are
// attached. Only its outline is drawn.
class LineItem : public CustomTraceItem,
                 public RotationChildItem,
                 public PositionOffsetItem,
                 public PositionParentItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit LineItem(QGraphicsItem* parent = nullptr);

    QPainterPath path() const override;
    // The end point.
    QPointF getPositionForChild() const override;

    QPointF getEndPoint() const;
    // Children attached at the end move with it.
    void setEndPoint(const QPointF& point);

private:
    QPointF endPoint_ { 20, 20 };
};

} // namespace wz::graphics
