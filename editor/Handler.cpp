#include "editor/Handler.h"

#include "editor/Scene.h"
#include "graphics/BaseItem.h"
#include "graphics/Geometry.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace wz::edit {

namespace {

constexpr double handlerZ = 99999.9;

} // namespace

Handler::Handler(const QColor& color)
    : Handler(nullptr, color)
{
    setZValue(handlerZ);
}

Handler::Handler(QGraphicsItem* parent, const QColor& color)
    : QGraphicsItem(parent)
    , color_(color)
{
    setFlags(ItemIsMovable | ItemStacksBehindParent);
}

bool Handler::isDeletable() const
{
    return true;
}

QRectF Handler::boundingRect() const
{
    return graphics::expanded(QRectF(-radius_, -radius_, 2 * radius_, 2 * radius_), 1);
}

void Handler::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::black);
    painter->setBrush(color_);
    painter->drawEllipse(QPointF(0, 0), radius_, radius_);
}

void Handler::notApply()
{
    color_ = Qt::gray;
    setFlag(ItemIsMovable, false);
    update();
}

// A press the handle does not take (a gray one) gets no release, so it must open nothing. A
// further button pressed and released during a drag neither splits the drag's transaction
// nor closes it early: only the first press opens it and only the last release closes it.
void Handler::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mousePressEvent(event);
    if (!event->isAccepted() || event->buttons() != event->button())
        return;
    if (auto* editScene = qobject_cast<Scene*>(scene()))
        editScene->slotMoveHandlerStart(getHandledItem());
}

void Handler::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    if (event->buttons() != Qt::NoButton)
        return;
    if (auto* editScene = qobject_cast<Scene*>(scene()))
        editScene->slotMoveHandlerEnd(getHandledItem());
}

bool Handler::followMouse(QGraphicsSceneMouseEvent* event)
{
    const QPointF before = pos();
    QGraphicsItem::mouseMoveEvent(event);
    return pos() != before;
}

} // namespace wz::edit
