#pragma once

#include "graphics/PositionChildItem.h"

namespace wz::graphics {

// An item whose toolkit position is its parent's offered point plus an offset, so it moves
// with that point.
class PositionOffsetItem : public PositionChildItem {
public:
    QPointF getPositionOffsetFromParent() const override;
    void setPositionOffsetFromParent(QPointF offset) override;
    void updatePositionFromParent(QPointF oldPosition, QPointF newPosition) override;
};

} // namespace wz::graphics
