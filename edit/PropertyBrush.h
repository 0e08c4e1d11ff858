#pragma once

#include "edit/PropertyColor.h"
#include "edit/PropertyOption.h"
#include "edit/PropertySet.h"

#include <QBrush>

namespace wz::edit {

// A brush edited as its colour and its pattern. A subclass reads and writes the whole brush;
// each part reads it, changes its own part and writes it back.
class PropertyBrush : public PropertySet {
public:
    class Color : public PropertyColor {
    public:
        Color(const PropertyInfo& info, PropertyBrush& parent);

        QColor getValue() const override;
        // Keeps the style, so a brush without pattern stays invisible.
        void setValue(const QColor& value) override;

    private:
        PropertyBrush& parent_;
    };

    // The id is the Qt::BrushStyle; gradients and textures read as "No Pattern", and an id
    // outside the table writes no brush.
    class Style : public PropertyOption {
    public:
        Style(const PropertyInfo& info, PropertyBrush& parent);

        int getValue() const override;
        void setValue(int value) override;

    private:
        PropertyBrush& parent_;
    };

    explicit PropertyBrush(const PropertyInfo& info);

    virtual QBrush getValue() const = 0;
    virtual void setValue(const QBrush& value) = 0;
};

} // namespace wz::edit
