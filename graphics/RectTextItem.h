#pragma once

#include "graphics/AnchorItem.h"
#include "graphics/CustomShapeItem.h"
#include "graphics/PositionOffsetItem.h"
#include "graphics/RotationChildItem.h"

#include <QFont>
#include <QString>

namespace wz::graphics {

// A straight text whose position is the chosen anchor point of its bounding box, kept as an
// offset from the point its parent offers.
class RectTextItem : public CustomShapeItem,
                     public RotationChildItem,
                     public PositionOffsetItem,
                     public AnchorItem {
public:
    // The parent is not used: items join a parent through addChild.
    explicit RectTextItem(QGraphicsItem* parent = nullptr);

    QPainterPath path() const override;

    QString getText() const;
    void setText(const QString& text);
    QFont getFont() const;
    void setFont(const QFont& font);

private:
    QString text_;
    QFont font_;
};

} // namespace wz::graphics
