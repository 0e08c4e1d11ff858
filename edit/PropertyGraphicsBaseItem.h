#pragma once

#include "edit/PropertyItem.h"

class QGraphicsItem;

namespace wz::edit {

// The editable item of a chart item in the scene: keeps the ids and re-parents the chart item
// through the graphics core. It never owns the chart item.
class PropertyGraphicsBaseItem : public PropertyItem {
public:
    PropertyGraphicsBaseItem(Id id, Id parentId);

    Id getId() const override;
    Id getParentId() const override;
    // Moves the chart item below the parent's chart item; null, or an editable item that is
    // no chart item, leaves it without parent. The decision rests on the recorded parent id,
    // which follows only attaches that happened. A parent whose chart item is this one or
    // lies below it is refused before anything is detached.
    void setParent(PropertyItem* parent) override;

    virtual QGraphicsItem* getItem() const = 0;

    // The two halves of setParent, on the chart items. addChild returns whether the child's
    // chart item now hangs below this one.
    void removeFromParent();
    bool addChild(PropertyGraphicsBaseItem* child);

private:
    bool refusesAsParent(const PropertyGraphicsBaseItem& parent) const;

    const Id id_;
    Id parentId_;
};

} // namespace wz::edit
