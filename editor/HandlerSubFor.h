#pragma once

#include "editor/HandlerSub.h"

namespace wz::edit {

// A sub-handle on an item seen as a G: placed by `place`, a drag written by `drag`.
template <class G, HandlerPolar (*place)(const G&), void (*drag)(G&, const HandlerPolar&)>
class HandlerSubFor : public HandlerSub {
public:
    HandlerSubFor(HandlerPosition* positionHandler, G* item)
        : HandlerSub(positionHandler)
        , item_(item)
    {
    }

protected:
    HandlerPolar placement() const override { return place(*item_); }
    void write(const HandlerPolar& dragged) override { drag(*item_, dragged); }

private:
    G* item_;
};

} // namespace wz::edit
