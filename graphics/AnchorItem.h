#pragma once

#include "graphics/BaseItem.h"

#include <QPointF>
#include <QRectF>

namespace wz::graphics {

// Places an item by one of nine anchor points of a rectangle.
class AnchorItem : public virtual BaseItem {
public:
    enum HorizontalAnchor { LEFT = 0, HCENTER = 1, RIGHT = 2 };
    enum VerticalAnchor { TOP = 0, VCENTER = 1, BOTTOM = 2 };

    HorizontalAnchor getHorizontalAnchor() const;
    VerticalAnchor getVerticalAnchor() const;
    void setHorizontalAnchor(HorizontalAnchor anchor);
    void setVerticalAnchor(VerticalAnchor anchor);

    QPointF getAnchorPoint(const QRectF& rect) const;
    // A value outside 0..2 leaves that coordinate 0.
    static QPointF getAnchorPoint(
        const QRectF& rect, HorizontalAnchor horizontal, VerticalAnchor vertical);

private:
    HorizontalAnchor horizontalAnchor_ = LEFT;
    VerticalAnchor verticalAnchor_ = VCENTER;
};

} // namespace wz::graphics
