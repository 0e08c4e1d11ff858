/*
 * Declares the editable side of a straight text. Two nested properties adapt the text and the font
 * of the graphics item, and the constructor lists them beside shared properties for place, look
 * and anchor.
 */
#pragma once

#include "edit/PropertyFont.h"
#include "edit/PropertyString.h"
#include "editor/ItemTypeNumber.h"
#include "editor/PropertyGraphicsItem.h"
#include "graphics/RectTextItem.h"

namespace wz::edit {

class RectTextItemHandler;

// A straight text anchored at a point of its box.
class RectTextItem : public PropertyGraphicsItem<graphics::RectTextItem, RectTextType> {
public:
    using ItemHandler = RectTextItemHandler;

    class Text : public PropertyString {
    public:
        Text(const PropertyInfo& info, graphics::RectTextItem& item);

        QString getValue() const override;
        void setValue(const QString& value) override;

    private:
        // A reference, not a copy: the graphics item must outlive the property.
        graphics::RectTextItem& item_;
    };

    class Font : public PropertyFont {
    public:
        Font(const PropertyInfo& info, graphics::RectTextItem& item);

        QFont getValue() const override;
        void setValue(const QFont& value) override;

    private:
        graphics::RectTextItem& item_;
    };

    RectTextItem(graphics::RectTextItem& item, Id id, Id parentId);
};

} // namespace wz::edit
