#pragma once

#include "graphics/PositionChildItem.h"
#include "graphics/RotationChildItem.h"

#include <QPainterPath>

namespace wz::graphics {

// A small axes glyph that marks a local frame of reference; it can be hidden and lies below
// its siblings.
class SubSpaceItem : public RotationChildItem, public PositionChildItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit SubSpaceItem(QGraphicsItem* parent = nullptr);

    QPointF getPositionOffsetFromParent() const override;
    void setPositionOffsetFromParent(QPointF offset) override;
    void updatePositionFromParent(QPointF oldPosition, QPointF newPosition) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    bool getSubSpaceVisible() const;
    // Announces a geometry change even when the flag stays.
    void setSubSpaceVisible(bool visible);
    // The glyph, or an empty path when hidden.
    QPainterPath path() const;

private:
    bool subSpaceVisible_ = true;
};

} // namespace wz::graphics
