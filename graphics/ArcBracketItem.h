#pragma once

#include "graphics/AngularChildItem.h"
#include "graphics/AngularItem.h"
#include "graphics/ArcRadiusItem.h"
#include "graphics/CustomTraceItem.h"
#include "graphics/PositionParentItem.h"
#include "graphics/RotationParentItem.h"

namespace wz::graphics {

// A bracket along a circle: an arc with a tip at each end pointing towards the centre. On a
// ring slice it follows the slice's angle, and its radius is an offset from the slice's outer
// radius. Only its outline is drawn.
class ArcBracketItem : public CustomTraceItem,
                       public ArcRadiusItem,
                       public AngularItem,
                       public AngularChildItem,
                       public RotationParentItem,
                       public PositionParentItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit ArcBracketItem(QGraphicsItem* parent = nullptr);

    // Open, tracing the arc twice; stroked, never filled.
    QPainterPath path() const override;
    double getRadius() const override;
    double getAngle() const override;
    // A negative radius becomes 0.
    void setRadius(double radius) override;
    // A non-finite angle is refused; one beyond 720 degrees either way is folded into that
    // range, drawn the same.
    void setAngle(double angle) override;
    // The middle direction of the arc.
    double getRotationForChild() const override;
    // The middle of the arc.
    QPointF getPositionForChild() const override;
    void updateAngleFromParent(double oldAngle, double newAngle) override;

    double getTipLength() const;
    // A negative length points the tips outwards.
    void setTipLength(double length);

private:
    double angle_ = 0;
    double tipLength_ = 10;
    double radius_ = 0;
};

} // namespace wz::graphics
