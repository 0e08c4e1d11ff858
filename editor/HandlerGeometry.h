#pragma once

#include <QPointF>

namespace wz::graphics {
class ArcBracketItem;
class ArcTextItem;
class LineItem;
class RadiusItem;
class RotationChildItem;
} // namespace wz::graphics

namespace wz::edit {

// Where a sub-handle sits and where a drag left it, in its position handle's coordinates: the
// distance from the item's origin and the direction in degrees, counter-clockwise on screen.
// A placement turns into a point and a dragged point back into one; each handle kind reads
// its placement from the item and writes a drag into it. The handles only call these.
struct HandlerPolar {
    double length = 0;
    double angle = 0;
};

QPointF toPoint(const HandlerPolar& polar);
// The angle lies in [0, 360); a point on the origin gives 0.
HandlerPolar toPolar(const QPointF& point);

// The rotation handle on the item's outer radius.
HandlerPolar placeRotation(const graphics::RadiusItem& item);
void dragRotation(graphics::RadiusItem& item, const HandlerPolar& drag);

// The rotation handle of an item without a radius, a fixed distance out.
HandlerPolar placeRotationOffset(const graphics::RotationChildItem& item);
void dragRotationOffset(graphics::RotationChildItem& item, const HandlerPolar& drag);

// The angle handle at the end of the arc, on the item's own radius.
template <class G> HandlerPolar placeAngle(const G& item)
{
    return { item.getRadius(), item.getAngle() + item.getRot() };
}
template <class G> void dragAngle(G& item, const HandlerPolar& drag)
{
    item.setAngle(drag.angle - item.getRot());
}

// The radius handle on the outer radius, halfway along the arc.
template <class G> HandlerPolar placeRadius(const G& item)
{
    return { item.getRadiusFull(), item.getAngle() / 2 + item.getRot() };
}
template <class G> void dragRadius(G& item, const HandlerPolar& drag)
{
    item.setRadiusOffsetFromParent(drag.length - item.getRadiusParent());
}

// The bracket's tip handles at the inner ends of its start and end tips; both set the one tip
// length.
HandlerPolar placeStartTip(const graphics::ArcBracketItem& item);
HandlerPolar placeEndTip(const graphics::ArcBracketItem& item);
void dragTip(graphics::ArcBracketItem& item, const HandlerPolar& drag);

// The arc text's one handle sets its radius and its rotation.
HandlerPolar placeRadiusRotation(const graphics::ArcTextItem& item);
void dragRadiusRotation(graphics::ArcTextItem& item, const HandlerPolar& drag);

// The line's end point as shown after the line's rotation; a drag writes it back unrotated.
HandlerPolar placeLineEnd(const graphics::LineItem& item);
void dragLineEnd(graphics::LineItem& item, const HandlerPolar& drag);

} // namespace wz::edit
