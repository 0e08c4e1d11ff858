#pragma once

#include "edit/PropertyFont.h"
#include "edit/PropertyOption.h"
#include "edit/PropertyString.h"
#include "editor/ItemTypeNumber.h"
#include "editor/PropertyGraphicsItem.h"
#include "graphics/ArcTextItem.h"

namespace wz::edit {

class ArcTextItemHandler;

// A text bent along a circle. It keeps its position under every parent.
class ArcTextItem : public PropertyGraphicsItem<graphics::ArcTextItem, ArcTextType> {
public:
    using ItemHandler = ArcTextItemHandler;

    class Text : public PropertyString {
    public:
        Text(const PropertyInfo& info, graphics::ArcTextItem& item);

        QString getValue() const override;
        void setValue(const QString& value) override;

    private:
        graphics::ArcTextItem& item_;
    };

    class Font : public PropertyFont {
    public:
        Font(const PropertyInfo& info, graphics::ArcTextItem& item);

        QFont getValue() const override;
        void setValue(const QFont& value) override;

    private:
        graphics::ArcTextItem& item_;
    };

    // 0 inside the arc, 1 outside; any other value, from a record or a variant, is inside.
    class Orientation : public PropertyOption {
    public:
        Orientation(const PropertyInfo& info, graphics::ArcTextItem& item);

        int getValue() const override;
        void setValue(int value) override;

    private:
        graphics::ArcTextItem& item_;
    };

    ArcTextItem(graphics::ArcTextItem& item, Id id, Id parentId);
};

} // namespace wz::edit
