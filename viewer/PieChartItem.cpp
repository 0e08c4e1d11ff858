/*
 * Keeps a slice's node data and adjusts its count as slices are nested. The colour is applied only
 * on painting, because selection replaces it for as long as it lasts. Nesting also serves as the
 * path back to the root, which getParentPositions() walks.
 */
#include "viewer/PieChartItem.h"

#include <QPen>

namespace Vorlan::Viewer {

namespace {

constexpr double THICKNESS = 30;

} // namespace

PieChartItem::PieChartItem(qint64 count, QGraphicsItem* parent)
    : PieChartTextItem(parent)
{
    setCount(count);
    setFlag(QGraphicsItem::ItemIsSelectable);
    setRadius(0);
    setRadiusOffset(THICKNESS);
}

PieChartItem::~PieChartItem() = default;

void PieChartItem::addChild(PieChartItem* child)
{
    // With a count of 10 and a child total of 4, 6 stays as the own count, and the total is 10
    // again once the child is attached.
    setCount(getCount() - child->getTotal());
    PieChartTextItem::addChild(child);
}

const PieChartItem::Position& PieChartItem::getPosition() const
{
    return position_;
}

void PieChartItem::setPosition(const Position& position)
{
    position_ = position;
}

const QString& PieChartItem::getId() const
{
    return id_;
}

void PieChartItem::setId(const QString& id)
{
    id_ = id;
}

QColor PieChartItem::getColor() const
{
    return color_;
}

void PieChartItem::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

QList<PieChartItem::Position> PieChartItem::getParentPositions() const
{
    QList<Position> positions;
    for (QGraphicsItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        // Ancestors of other item types are passed over and do not end the walk.
        if (auto* slice = dynamic_cast<PieChartItem*>(ancestor))
            positions << slice->getPosition();
    }
    return positions;
}

void PieChartItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const bool selected = isSelected();
    assignTextBrush(selected ? Qt::red : Qt::black);
    assignPen(QPen(selected ? Qt::red : Qt::black));
    // Selection leaves color_ untouched, so deselecting brings the slice's own colour back.
    assignBrush(selected ? QBrush(Qt::yellow) : QBrush(color_));
    PieChartTextItem::paint(painter, option, widget);
}

} // namespace Vorlan::Viewer
