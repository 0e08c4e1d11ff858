#pragma once

#include "graphics/ArcRadiusItem.h"
#include "graphics/CustomShapeItem.h"
#include "graphics/KeptOutline.h"
#include "graphics/RotationChildItem.h"

#include <QFont>
#include <QString>

namespace wz::graphics {

// A text bent along a circle, its middle on the circle at the item's 0 direction. On a ring
// slice it turns with the slice's middle direction, and its radius is an offset from the
// slice's outer radius.
class ArcTextItem : public CustomShapeItem, public ArcRadiusItem, public RotationChildItem {
public:
    // INSIDE reads upright at the top of the circle, OUTSIDE at the bottom.
    enum Orientation { INSIDE = 0, OUTSIDE = 1 };

    // The parent is not used: items join a parent through addChild.
    explicit ArcTextItem(QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Empty when there is no circle to bend onto (radius 0) or no text.
    QPainterPath path() const override;
    // Kept apart from the outline itself.
    QRectF pathBounds() const override;
    double getRadius() const override;
    // A negative radius becomes 0.
    void setRadius(double radius) override;

    QString getText() const;
    void setText(const QString& text);
    QFont getFont() const;
    void setFont(const QFont& font);
    Orientation getOrientation() const;
    void setOrientation(Orientation orientation);

private:
    QPainterPath buildPath() const;

    QString text_;
    QFont font_;
    double radius_ = 0;
    Orientation orientation_ = INSIDE;
    // Building the glyph outlines tops the cost of every bounds, shape and paint query; the
    // path is kept until the text, the font, the radius or the orientation changes, or the
    // budget of all kept outlines needs room.
    mutable KeptOutline outline_ { [this] { return buildPath(); } };
};

} // namespace wz::graphics
