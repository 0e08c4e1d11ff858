#pragma once

#include "edit/PropertyDoublePositive.h"
#include "editor/ItemTypeNumber.h"
#include "editor/PropertyGraphicsItem.h"
#include "graphics/ArcBracketItem.h"

namespace wz::edit {

class ArcBracketItemHandler;

// A bracket along a circle. On a circle of its parent it has no position of its own, and
// within a slice's angle no rotation and angle either.
class ArcBracketItem : public PropertyGraphicsItem<graphics::ArcBracketItem, ArcBracketType> {
public:
    using ItemHandler = ArcBracketItemHandler;

    // The length of the tips; the spin box stays positive, the item takes any length.
    class TipLength : public PropertyDoublePositive {
    public:
        TipLength(const PropertyInfo& info, graphics::ArcBracketItem& item);

        double getValue() const override;
        void setValue(double value) override;

    private:
        graphics::ArcBracketItem& item_;
    };

    ArcBracketItem(graphics::ArcBracketItem& item, Id id, Id parentId);
};

} // namespace wz::edit
