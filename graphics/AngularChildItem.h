#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

class AngularParentItem;

// Follows the angle its parent offers by differences.
class AngularChildItem : public virtual BaseItem {
public:
    virtual void updateAngleFromParent(double oldAngle, double newAngle) = 0;

    AngularParentItem* getAngularParentItem() const;
    double getAngleParent() const;
    void updateAngleFromParentAddToParent();
    void updateAngleFromParentRemoveFromParent();
};

} // namespace wz::graphics
