#pragma once

#include "graphics/PieChartTextItem.h"
#include "ontology/Position.h"

#include <QColor>
#include <QList>
#include <QString>

namespace Vorlan::Viewer {

// The viewer's ring slice of one ontology node: it knows where its node stands in the file,
// so a subtree can be re-read from it, and paints itself in selection colours.
class PieChartItem : public wz::graphics::PieChartTextItem {
public:
    using Position = Qel::Ontology::Position;

    // The parent is not used: items are nested with addChild.
    explicit PieChartItem(qint64 count, QGraphicsItem* parent = nullptr);
    ~PieChartItem() override;

    // Annotations still attach through the base's addChild.
    using wz::graphics::PieChartTextItem::addChild;
    // The child's total leaves this item's own count, so the item's total stays the same.
    void addChild(PieChartItem* child);

    const Position& getPosition() const;
    void setPosition(const Position& position);
    const QString& getId() const;
    void setId(const QString& id);
    QColor getColor() const;
    void setColor(const QColor& color);

    // Positions of the ancestor slices, nearest first.
    QList<Position> getParentPositions() const;

    // Paints in selection colours; the colours are stored directly, so painting never
    // schedules another repaint.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Position position_;
    QString id_;
    QColor color_ { Qt::red };
};

} // namespace Vorlan::Viewer
