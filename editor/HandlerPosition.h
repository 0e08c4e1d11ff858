#pragma once

#include "editor/Handler.h"

#include <vector>

namespace wz::edit {

class HandlerSub;

// The yellow handle at a chart item's origin that moves the item; it owns the item's
// sub-handles as child items. It hangs below the item's parent, so its coordinates are the
// item's, without the item's rotation.
class HandlerPosition : public Handler {
public:
    explicit HandlerPosition(graphics::BaseItem* item);

    graphics::BaseItem* getHandledItem() override { return item_; }
    void addHandler(HandlerSub* sub);
    // Moves to the item's position and re-places every sub-handle.
    void updateHandler() override;
    // Tells the scene that the handled item changed.
    void handlerChanged();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    graphics::BaseItem* item_;
    std::vector<HandlerSub*> subs_;
};

} // namespace wz::edit
