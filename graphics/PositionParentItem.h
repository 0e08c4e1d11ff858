#pragma once

#include "graphics/BaseItem.h"

#include <QPointF>

namespace wz::graphics {

// Offers its position children a point to be placed relative to.
class PositionParentItem : public virtual BaseItem {
public:
    virtual QPointF getPositionForChild() const = 0;

    void updateChildrenPosition(QPointF oldPosition, QPointF newPosition);
};

} // namespace wz::graphics
