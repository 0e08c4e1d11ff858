/*
 * Moves chart items between parents in the graphics tree and keeps radius, angle, rotation, order,
 * count and position in step with each move. addChild refuses loops, takes the child off its old
 * parent, sets the new one and only then runs the add steps, so they find the new parent in place.
 * removeFromParent mostly goes the other way round: its geometry steps run while the old parent is
 * still set, and the count step follows the detachment.
 */
#include "graphics/BaseItem.h"

#include "graphics/AngularChildItem.h"
#include "graphics/CountItem.h"
#include "graphics/DynamicListCast.h"
#include "graphics/OrderedItem.h"
#include "graphics/PositionChildItem.h"
#include "graphics/RadiusChildItem.h"
#include "graphics/RotationChildItem.h"

namespace wz::graphics {

BaseItem::~BaseItem() = default;

void BaseItem::addChild(QGraphicsItem* child)
{
    if (!acceptsAsChild(child))
        return;
    // Adding an item again to the parent it already has also passes through here, so its total
    // leaves the count tree before it is added once more. A child that is no BaseItem has no
    // remove steps, and setParentItem alone moves it.
    if (child->parentItem()) {
        if (auto* item = dynamic_cast<BaseItem*>(child))
            item->removeFromParent();
    }
    child->setParentItem(this);
    runAddSteps(child);
}

// A loop of parents must never form.
bool BaseItem::acceptsAsChild(const QGraphicsItem* child) const
{
    return child && child != this && !child->isAncestorOf(this);
}

// The order step runs before the count step, so the tree is laid out with the final order.
void BaseItem::runAddSteps(QGraphicsItem* child)
{
    // Each mix-in is tested on its own because one item may have several of them.
    if (auto* radius = dynamic_cast<RadiusChildItem*>(child))
        radius->updateRadiusFromParentAddToParent();
    if (auto* angular = dynamic_cast<AngularChildItem*>(child))
        angular->updateAngleFromParentAddToParent();
    if (auto* rotation = dynamic_cast<RotationChildItem*>(child))
        rotation->updateRotationFromParentAddToParent();
    if (auto* ordered = dynamic_cast<OrderedItem*>(child))
        ordered->updateOrderFromParentAddToParent();
    if (auto* counted = dynamic_cast<CountItem*>(child))
        counted->updateCountFromParentAddToParent();
    if (auto* position = dynamic_cast<PositionChildItem*>(child))
        position->updatePositionFromParentAddToParent();
}

void BaseItem::removeFromParent()
{
    if (auto* radius = dynamic_cast<RadiusChildItem*>(this))
        radius->updateRadiusFromParentRemoveFromParent();
    if (auto* angular = dynamic_cast<AngularChildItem*>(this))
        angular->updateAngleFromParentRemoveFromParent();
    if (auto* rotation = dynamic_cast<RotationChildItem*>(this))
        rotation->updateRotationFromParentRemoveFromParent();
    if (auto* position = dynamic_cast<PositionChildItem*>(this))
        position->updatePositionFromParentRemoveFromParent();
    auto* counted = dynamic_cast<CountItem*>(this);
    // Read before the detachment, since getCountParent looks at the current parent.
    CountItem* formerCountParent = counted ? counted->getCountParent() : nullptr;
    setParentItem(nullptr);
    // The detached item is now the root of its own count tree and is laid out as such, while the
    // former parent's total shrinks: 10 becomes 7 when a child of total 3 leaves.
    if (counted)
        counted->updateCountFromParentRemoveFromParent(formerCountParent);
}

QString BaseItem::getDefaultText() const
{
    // The request climbs until a parent's override answers or the BaseItem parents end.
    if (const auto* parent = dynamic_cast<const BaseItem*>(parentItem()))
        return parent->getDefaultText();
    return QStringLiteral("new text");
}

double BaseItem::getRot() const
{
    return -rotation();
}

void BaseItem::setRot(double rotation)
{
    setRotation(-rotation);
}

bool BaseItem::getIgnoreTransformations() const
{
    return flags() & QGraphicsItem::ItemIgnoresTransformations;
}

QRectF BaseItem::getAreaRect() const
{
    QRectF area = boundingRect();
    for (const auto* child : wz::dynamicListCast<BaseItem>(childItems())) {
        // Each area is in the child's own coordinates and must be mapped before it is united. A
        // hidden child drops out together with its whole subtree.
        if (child->isVisible())
            area |= child->mapRectToParent(child->getAreaRect());
    }
    return area;
}

} // namespace wz::graphics
