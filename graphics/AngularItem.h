#pragma once

#include "graphics/BaseItem.h"

namespace wz::graphics {

// An item with an angle in degrees, spanning counter-clockwise from its 0 direction.
class AngularItem : public virtual BaseItem {
public:
    virtual double getAngle() const = 0;
    virtual void setAngle(double angle) = 0;

    double getAngleRad() const;
    // Share of a full turn in percent.
    double getPercentage() const;
    void setAngleRad(double angle);
    void setPercentage(double percentage);
    // Direction of the sector's middle as seen in the parent's coordinates.
    double getMiddleRotation() const;
};

} // namespace wz::graphics
