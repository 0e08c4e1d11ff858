#pragma once

#include <QGraphicsItem>

namespace wz::graphics {
class BaseItem;
}

namespace wz::edit {

// A handle shown on a selected chart item: a graphics item of its own, never a child of the
// chart item, that edits one geometric quantity of it.
class Handler : public QGraphicsItem {
public:
    // The chart item the handle edits.
    virtual graphics::BaseItem* getHandledItem() = 0;
    virtual bool isDeletable() const;
    // Places the handle, and the handles it owns, from the item's current geometry.
    virtual void updateHandler() = 0;
};

} // namespace wz::edit
