#pragma once

#include "editor/Handler.h"
#include "editor/HandlerGeometry.h"

namespace wz::edit {

class HandlerPosition;

// A red handle owned by a position handle, drawn behind it, that edits one quantity of the
// item. A kind says where it sits and what a drag to a place writes; this class places it
// there and, on each move, writes the drag and re-places the whole set.
class HandlerSub : public Handler {
public:
    explicit HandlerSub(HandlerPosition* positionHandler);

    // The item of the position handle it hangs below, or null.
    graphics::BaseItem* getHandledItem() override;
    void updateHandler() override;
    // Snaps back onto its constrained place, re-places the set and tells the scene.
    virtual void handlerChanged();

protected:
    virtual HandlerPolar placement() const = 0;
    virtual void write(const HandlerPolar& drag) = 0;

    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    HandlerPosition* positionHandler_;
};

} // namespace wz::edit
