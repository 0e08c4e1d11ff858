#pragma once

#include <QColor>
#include <QGraphicsItem>

namespace wz::graphics {
class BaseItem;
}

namespace wz::edit {

// A handle shown on a selected chart item: a graphics item of its own, never a child of the
// chart item, that edits one geometric quantity of it. A press it takes opens the scene's
// undo transaction around the handled item and the release closes it.
class Handler : public QGraphicsItem {
public:
    // Top-level, above the chart's items.
    explicit Handler(const QColor& color);
    Handler(QGraphicsItem* parent, const QColor& color);

    // The chart item the handle edits.
    virtual graphics::BaseItem* getHandledItem() = 0;
    virtual bool isDeletable() const;
    // Places the handle, and the handles it owns, from the item's current geometry.
    virtual void updateHandler() = 0;

    // The drawn circle with room for its outline: the whole of it takes a press.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Gray and fixed: the item's place is dictated by its parent.
    void notApply();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Follows the mouse as a movable item does; false when it stayed (nothing to write).
    bool followMouse(QGraphicsSceneMouseEvent* event);

private:
    double radius_ = 4.0;
    QColor color_;
};

} // namespace wz::edit
