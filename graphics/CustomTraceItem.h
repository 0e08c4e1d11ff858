#pragma once

#include "graphics/BaseItem.h"

#include <QPainterPath>
#include <QPen>

namespace wz::graphics {

// An item drawn as the outline of one path: bounds, shape and painting come from path().
class CustomTraceItem : public virtual BaseItem {
public:
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // Draws the outline with no fill.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    virtual QPainterPath path() const = 0;
    // The bounds of path(); an item that keeps them apart from its path gives them here.
    virtual QRectF pathBounds() const;

    QPen getPen() const;
    void setPen(const QPen& pen);

protected:
    // Stores a pen of the current width without a geometry change, for a subclass's paint.
    void assignPen(const QPen& pen);

    // The one drawing step of traced and shaped items: a painter that keeps its state between
    // items never fills a path with another item's brush. Returns whether it clipped the
    // painter to the exposed rectangle.
    bool drawPath(
        QPainter* painter, const QStyleOptionGraphicsItem* option, const QBrush& brush) const;
    // Clips the painter to exposed unless all that is drawn within drawn with pen lies inside
    // it anyway. Returns whether it clipped.
    static bool clipUnlessInside(
        QPainter* painter, const QRectF& exposed, const QRectF& drawn, const QPen& pen);

private:
    QPen pen_;
};

} // namespace wz::graphics
