#pragma once

#include "graphics/AngularChildItem.h"
#include "graphics/CustomTraceItem.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/PositionChildItem.h"
#include "graphics/RotationChildItem.h"

#include <QPainter>

// Small concrete items that exercise the mix-ins the ring slice does not combine.
namespace wz::test {

// A rotation, position and angle child, as the annotation items are.
class ProbeItem : public graphics::RotationChildItem,
                  public graphics::PositionChildItem,
                  public graphics::AngularChildItem {
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 1, 1); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

    QPointF getPositionOffsetFromParent() const override { return pos() - getPositionParent(); }
    void setPositionOffsetFromParent(QPointF offset) override
    {
        setPos(offset + getPositionParent());
    }
    void updatePositionFromParent(QPointF oldPosition, QPointF newPosition) override
    {
        setPos(pos() - oldPosition + newPosition);
    }
    void updateAngleFromParent(double oldAngle, double newAngle) override
    {
        angle += newAngle - oldAngle;
    }

    double angle = 0;
};

// A traced item over a fixed path.
class TraceProbe : public graphics::CustomTraceItem {
public:
    explicit TraceProbe(QPainterPath path = QPainterPath())
        : path_(std::move(path))
    {
    }
    QPainterPath path() const override { return path_; }

private:
    QPainterPath path_;
};

// Counts the layouts its tree runs from it.
class CountingSlice : public graphics::PieChartTextItem {
public:
    using graphics::PieChartItem::updateCountFromParent;
    void updateCountFromParent(double rootTotal) override
    {
        ++layouts;
        PieChartTextItem::updateCountFromParent(rootTotal);
    }
    int layouts = 0;
};

} // namespace wz::test
