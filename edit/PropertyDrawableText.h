#pragma once

#include "edit/PropertyBrush.h"
#include "edit/PropertyFont.h"
#include "edit/PropertyPen.h"
#include "edit/PropertySet.h"
#include "edit/PropertyString.h"
#include "graphics/DrawableText.h"

namespace wz::edit {

// A label edited as its text, its font, its border pen and its fill brush. A subclass reads
// and writes the whole label; each part reads it, changes its own part and writes it back.
class PropertyDrawableText : public PropertySet {
public:
    class Text : public PropertyString {
    public:
        Text(const PropertyInfo& info, PropertyDrawableText& parent);

        QString getValue() const override;
        void setValue(const QString& value) override;

    private:
        PropertyDrawableText& parent_;
    };

    class Font : public PropertyFont {
    public:
        Font(const PropertyInfo& info, PropertyDrawableText& parent);

        QFont getValue() const override;
        void setValue(const QFont& value) override;

    private:
        PropertyDrawableText& parent_;
    };

    class Pen : public PropertyPen {
    public:
        Pen(const PropertyInfo& info, PropertyDrawableText& parent);

        QPen getValue() const override;
        void setValue(const QPen& value) override;

    private:
        PropertyDrawableText& parent_;
    };

    class Brush : public PropertyBrush {
    public:
        Brush(const PropertyInfo& info, PropertyDrawableText& parent);

        QBrush getValue() const override;
        void setValue(const QBrush& value) override;

    private:
        PropertyDrawableText& parent_;
    };

    explicit PropertyDrawableText(const PropertyInfo& info);

    virtual graphics::DrawableText getValue() const = 0;
    virtual void setValue(const graphics::DrawableText& value) = 0;
};

} // namespace wz::edit
