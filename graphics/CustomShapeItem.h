#pragma once

#include "graphics/CustomTraceItem.h"

#include <QBrush>

namespace wz::graphics {

// A traced item whose path is also filled.
class CustomShapeItem : public CustomTraceItem {
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QBrush getBrush() const;
    void setBrush(const QBrush& brush);

protected:
    // Stores the brush without scheduling a repaint, for a subclass's paint.
    void assignBrush(const QBrush& brush);

private:
    QBrush brush_ { Qt::red };
};

} // namespace wz::graphics
