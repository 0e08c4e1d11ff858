#pragma once

#include "graphics/AngularItem.h"
#include "graphics/AngularParentItem.h"
#include "graphics/CustomShapeItem.h"
#include "graphics/OrderedItem.h"
#include "graphics/OrderedParentItem.h"
#include "graphics/PositionParentItem.h"
#include "graphics/RadiusChildItem.h"
#include "graphics/RadiusItem.h"
#include "graphics/RadiusParentItem.h"
#include "graphics/RotationParentItem.h"

namespace wz::graphics {

// An annulus sector: inner radius, thickness, angle and order among its siblings. It offers
// its children its outer radius, its angle, its middle direction and the middle of its outer
// arc, and turns its ring children into place one after another by order.
class RingItem : public CustomShapeItem,
                 public AngularItem,
                 public AngularParentItem,
                 public RadiusItem,
                 public RadiusParentItem,
                 public RadiusChildItem,
                 public RotationParentItem,
                 public OrderedItem,
                 public OrderedParentItem,
                 public PositionParentItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit RingItem(QGraphicsItem* parent = nullptr);

    // An arc bracket attached here starts by spanning this slice's whole angle.
    void addChild(QGraphicsItem* child) override;
    QPainterPath path() const override;
    QRectF pathBounds() const override;
    double getAngle() const override;
    double getRadius() const override;
    double getRadiusForChild() const override;
    // The thickness.
    double getRadiusOffsetFromParent() const override;
    // The outer radius.
    double getRadiusFull() const override;
    double getAngleForChild() const override;
    double getRotationForChild() const override;
    QPointF getPositionForChild() const override;
    int getOrder() const override;
    void setAngle(double angle) override;
    // A negative radius becomes 0.
    void setRadius(double radius) override;
    // A negative thickness becomes 0, then at least 1.
    void setRadiusOffsetFromParent(double thickness) override;
    // A negative order becomes 0, one above HIGHEST_ORDER becomes HIGHEST_ORDER.
    void setOrder(int order) override;
    void updateRadiusFromParent(double oldRadius, double newRadius) override;
    void updateChildOrder(int oldOrder, int newOrder) override;
    void changeOrder(int order) override;

    // The thickness; a thickness below 1 becomes 1.
    double getRadiusOffset() const;
    void setRadiusOffset(double thickness);

private:
    void turnChildrenIntoPlace();
    void storeRadii(double radius, double thickness);

    double angle_ = 0;
    double radius_ = 0;
    double radiusOffset_ = 0;
    int order_ = 1;
    // The view asks for the bounds several times per paint; each ask builds the path anew.
    mutable QRectF pathBounds_;
    mutable bool pathBoundsValid_ = false;
};

} // namespace wz::graphics
