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
    applyPaintAttributes();
}

PieChartItem::~PieChartItem() = default;

void PieChartItem::addChild(PieChartItem* child)
{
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
    applyPaintAttributes();
    update();
}

QList<PieChartItem::Position> PieChartItem::getParentPositions() const
{
    QList<Position> positions;
    for (QGraphicsItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto* slice = dynamic_cast<PieChartItem*>(ancestor))
            positions << slice->getPosition();
    }
    return positions;
}

// The painting attributes follow the state as it changes, so painting never changes them and
// never schedules another repaint.
QVariant PieChartItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSelectedHasChanged)
        applyPaintAttributes();
    return PieChartTextItem::itemChange(change, value);
}

void PieChartItem::applyPaintAttributes()
{
    const bool selected = isSelected();
    wz::graphics::DrawableText label = getText();
    label.setBrush(selected ? Qt::red : Qt::black);
    setText(label);
    setPen(QPen(selected ? Qt::red : Qt::black));
    setBrush(selected ? QBrush(Qt::yellow) : QBrush(color_));
}

} // namespace Vorlan::Viewer
