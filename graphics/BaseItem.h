#pragma once

#include <QGraphicsItem>
#include <QString>

namespace wz::graphics {

// Common base of every chart item. Mix-ins derive virtually from it, so a concrete item holds
// one BaseItem and one QGraphicsItem; only the most-derived class constructs QGraphicsItem.
class BaseItem : public virtual QGraphicsItem {
public:
    BaseItem() = default;
    ~BaseItem() override;

    // Attaches child below this item and runs the child's add steps. A child that already has
    // a parent is detached first; this item itself or one of its ancestors is refused.
    virtual void addChild(QGraphicsItem* child);
    // Runs this item's remove steps and detaches it from its graphics parent.
    virtual void removeFromParent();
    // The text a new text annotation placed on this item starts with.
    virtual QString getDefaultText() const;

    // Rotation counter-clockwise on the screen: the negated toolkit rotation.
    double getRot() const;
    void setRot(double rotation);

    bool getIgnoreTransformations() const;

    // Bounding rectangle united with those of all visible BaseItem descendants.
    QRectF getAreaRect() const;

private:
    bool acceptsAsChild(const QGraphicsItem* child) const;
    static void runAddSteps(QGraphicsItem* child);
};

} // namespace wz::graphics
