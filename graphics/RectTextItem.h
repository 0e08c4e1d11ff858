#pragma once

#include "graphics/AnchorItem.h"
#include "graphics/CustomShapeItem.h"
#include "graphics/KeptOutline.h"
#include "graphics/PositionOffsetItem.h"
#include "graphics/RotationChildItem.h"

#include <QFont>
#include <QString>

namespace wz::graphics {

// A straight text whose position is the chosen anchor point of its bounding box, kept as an
// offset from the point its parent offers.
class RectTextItem : public CustomShapeItem,
                     public RotationChildItem,
                     public PositionOffsetItem,
                     public AnchorItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit RectTextItem(QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QPainterPath path() const override;
    // Kept apart from the outline itself.
    QRectF pathBounds() const override;

    QString getText() const;
    void setText(const QString& text);
    QFont getFont() const;
    void setFont(const QFont& font);

private:
    QPainterPath buildPath() const;
    KeptOutline& outlineForAnchor() const;

    QString text_;
    QFont font_;
    // Building the glyph outlines tops the cost of every bounds, shape and paint query; the
    // path is kept until the text or the font changes, the anchor differs from the one it was
    // built for (the anchor is set through the anchor item's own setters), or the budget of
    // all kept outlines needs room.
    mutable KeptOutline outline_ { [this] { return buildPath(); } };
    mutable HorizontalAnchor pathHorizontalAnchor_ = LEFT;
    mutable VerticalAnchor pathVerticalAnchor_ = VCENTER;
};

} // namespace wz::graphics
