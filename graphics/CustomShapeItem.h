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

    // Paints path() as glyph outlines with the item's pen and brush (see drawGlyphs).
    void paintGlyphs(QPainter* painter, const QStyleOptionGraphicsItem* option) const;
    // Fills glyph outlines antialiased whatever the painter's hints, then strokes them with the
    // pen under the painter's own hints. Without antialiasing a stroke thinner than a pixel, such
    // as the underscore of a small font, vanishes whenever it falls between pixel centres.
    static void drawGlyphs(
        QPainter* painter, const QPainterPath& glyphs, const QPen& pen, const QBrush& brush);

private:
    QBrush brush_ { Qt::red };
};

} // namespace wz::graphics
