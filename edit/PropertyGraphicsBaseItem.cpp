/*
 * Moves chart items about the scene for their editable items, while a recorded parent id says
 * which parent they were last attached to. setParent compares that id first, asks refusesAsParent
 * next, and only then detaches and attaches through the two helpers.
 */
#include "edit/PropertyGraphicsBaseItem.h"

#include "graphics/BaseItem.h"

namespace wz::edit {

PropertyGraphicsBaseItem::PropertyGraphicsBaseItem(Id id, Id parentId)
    : id_(id)
    , parentId_(parentId)
{
}

PropertyItem::Id PropertyGraphicsBaseItem::getId() const
{
    return id_;
}

PropertyItem::Id PropertyGraphicsBaseItem::getParentId() const
{
    return parentId_;
}

void PropertyGraphicsBaseItem::setParent(PropertyItem* parent)
{
    // Null stands for id 0, so clearing an item that has no recorded parent returns here.
    if (parent ? parentId_ == parent->getId() : parentId_ == 0)
        return;
    auto* graphicsParent = dynamic_cast<PropertyGraphicsBaseItem*>(parent);
    if (graphicsParent && refusesAsParent(*graphicsParent))
        return;
    removeFromParent();
    // Cleared before the attach: if addChild fails, the id stays 0 and a later call with the same
    // parent tries again instead of returning early.
    parentId_ = 0;
    if (graphicsParent && graphicsParent->addChild(this))
        parentId_ = graphicsParent->getId();
}

void PropertyGraphicsBaseItem::removeFromParent()
{
    QGraphicsItem* item = getItem();
    if (!item)
        return;
    if (auto* base = dynamic_cast<graphics::BaseItem*>(item))
        base->removeFromParent();
    else
        item->setParentItem(nullptr);
}

bool PropertyGraphicsBaseItem::addChild(PropertyGraphicsBaseItem* child)
{
    QGraphicsItem* childItem = child ? child->getItem() : nullptr;
    auto* base = dynamic_cast<graphics::BaseItem*>(getItem());
    if (!base || !childItem)
        return false;
    base->addChild(childItem);
    // The link is read back from the scene, so the result tells what happened and not what was
    // asked.
    return childItem->parentItem() == getItem();
}

// A loop of parents must never form.
bool PropertyGraphicsBaseItem::refusesAsParent(const PropertyGraphicsBaseItem& parent) const
{
    const QGraphicsItem* item = getItem();
    const QGraphicsItem* parentItem = parent.getItem();
    // isAncestorOf is false for the item itself, hence the separate comparison.
    return item && parentItem && (item == parentItem || item->isAncestorOf(parentItem));
}

} // namespace wz::edit
