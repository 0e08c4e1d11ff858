#pragma once

#include "graphics/PositionOffsetItem.h"
#include "graphics/RotationChildItem.h"

#include <QPainterPath>

namespace wz::graphics {

// A small axes glyph that marks a local frame of reference; it can be hidden and lies below
// its siblings.
class SubSpaceItem : public RotationChildItem, public PositionOffsetItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit SubSpaceItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool getSubSpaceVisible() const;
    // Announces a geometry change even when the flag stays.
    void setSubSpaceVisible(bool visible);
    // The glyph, or an empty path when hidden.
    QPainterPath path() const;

private:
    bool subSpaceVisible_ = true;
};

} // namespace wz::graphics
