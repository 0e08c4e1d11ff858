#pragma once

#include "graphics/CustomTraceItem.h"

#include <QBrush>

namespace wz::graphics {

// A traced item whose path is also filled.
class CustomShapeItem : public CustomTraceItem {
public:
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    QBrush getBrush() const;
    void setBrush(QBrush const& brush);

protected:
    // Stores the brush without scheduling a repaint, for a subclass's paint.
    void assignBrush(QBrush const& brush);

private:
    QBrush brush_ { Qt::red };
};

} // namespace wz::graphics
