#pragma once

#include "edit/PropertyDouble.h"
#include "edit/PropertySet.h"

#include <QPointF>

namespace wz::edit {

// A point edited as its two coordinates. A subclass reads and writes the whole point; each
// coordinate reads it, changes its own part and writes it back.
class PropertyPointF : public PropertySet {
public:
    class PointX : public PropertyDouble {
    public:
        PointX(const PropertyInfo& info, PropertyPointF& parent);

        double getValue() const override;
        void setValue(double value) override;

    private:
        PropertyPointF& parent_;
    };

    class PointY : public PropertyDouble {
    public:
        PointY(const PropertyInfo& info, PropertyPointF& parent);

        double getValue() const override;
        void setValue(double value) override;

    private:
        PropertyPointF& parent_;
    };

    explicit PropertyPointF(const PropertyInfo& info);

    virtual QPointF getValue() const = 0;
    virtual void setValue(const QPointF& value) = 0;
};

} // namespace wz::edit
