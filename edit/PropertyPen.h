#pragma once

#include "edit/PropertyColor.h"
#include "edit/PropertyInteger.h"
#include "edit/PropertyOption.h"
#include "edit/PropertySet.h"

#include <QPen>

namespace wz::edit {

// A pen edited as its colour, its width and its line style. A subclass reads and writes the
// whole pen; each part reads it, changes its own part and writes it back.
class PropertyPen : public PropertySet {
public:
    class Color : public PropertyColor {
    public:
        Color(const PropertyInfo& info, PropertyPen& parent);

        QColor getValue() const override;
        void setValue(const QColor& value) override;

    private:
        PropertyPen& parent_;
    };

    // Whole pixels; a width below 0 becomes 0 and one beyond 32767, the widest pen the
    // toolkit takes, becomes 32767.
    class Width : public PropertyInteger {
    public:
        Width(const PropertyInfo& info, PropertyPen& parent);

        qint64 getValue() const override;
        void setValue(qint64 value) override;

    private:
        PropertyPen& parent_;
    };

    // The id is the Qt::PenStyle; a custom dash reads as "No Line", and an id outside the
    // table writes no pen.
    class Style : public PropertyOption {
    public:
        Style(const PropertyInfo& info, PropertyPen& parent);

        int getValue() const override;
        void setValue(int value) override;

    private:
        PropertyPen& parent_;
    };

    explicit PropertyPen(const PropertyInfo& info);

    virtual QPen getValue() const = 0;
    virtual void setValue(const QPen& value) = 0;
};

} // namespace wz::edit
