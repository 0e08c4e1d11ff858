#pragma once

#include "graphics/BaseItem.h"

#include <QPointF>

namespace wz::graphics {

class PositionParentItem;

// Keeps its position as the parent's offered point plus an offset of its own.
class PositionChildItem : public virtual BaseItem {
public:
    virtual QPointF getPositionOffsetFromParent() const = 0;
    virtual void setPositionOffsetFromParent(QPointF offset) = 0;
    virtual void updatePositionFromParent(QPointF oldPosition, QPointF newPosition) = 0;

    PositionParentItem* getPositionParentItem() const;
    QPointF getPositionParent() const;
    void updatePositionFromParentAddToParent();
    void updatePositionFromParentRemoveFromParent();
};

} // namespace wz::graphics
