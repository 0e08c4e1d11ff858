#pragma once

#include "graphics/DrawableText.h"
#include "graphics/PieChartItem.h"

namespace wz::graphics {

// The labelled ring slice: the label is bent along the ring's middle, upright on the screen,
// and drawn only when it fits inside the slice. Its text is also the tooltip.
class PieChartTextItem : public PieChartItem {
public:
    explicit PieChartTextItem(QGraphicsItem* parent = nullptr);

    DrawableText getText() const;
    void setText(const DrawableText& text);
    bool getTextShow() const;
    void setTextShow(bool show);

    // "label [percentage%]".
    QString getDefaultText() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Stores the label's brush without scheduling a repaint, for a subclass's paint.
    void assignTextBrush(const QBrush& brush);

private:
    void paintLabel(QPainter* painter, const QStyleOptionGraphicsItem* option, bool clipped) const;
    bool labelMayFit(const QRectF& labelRect) const;

    DrawableText text_;
    bool textShow_ = true;
};

} // namespace wz::graphics
