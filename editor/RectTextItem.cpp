/*
 * Exposes a straight text as a list of named properties. Text and Font forward to the graphics
 * item they refer to and store nothing, so the sheet, the undo history and the scene work on one
 * value. The constructor fixes the order of the list.
 */
#include "editor/RectTextItem.h"

#include "edit/PropertyAnchor.h"
#include "edit/PropertyCustomShapeItemBrush.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyPositionOffsetFromParent.h"
#include "edit/PropertyRotationOffsetFromParent.h"

namespace wz::edit {

RectTextItem::Text::Text(const PropertyInfo& info, graphics::RectTextItem& item)
    : PropertyString(info)
    , item_(item)
{
}

QString RectTextItem::Text::getValue() const
{
    return item_.getText();
}

void RectTextItem::Text::setValue(const QString& value)
{
    item_.setText(value);
}

RectTextItem::Font::Font(const PropertyInfo& info, graphics::RectTextItem& item)
    : PropertyFont(info)
    , item_(item)
{
}

QFont RectTextItem::Font::getValue() const
{
    return item_.getFont();
}

void RectTextItem::Font::setValue(const QFont& value)
{
    item_.setFont(value);
}

RectTextItem::RectTextItem(graphics::RectTextItem& item, Id id, Id parentId)
    : PropertyGraphicsItem(item, id, parentId)
{
    // Position and rotation are offsets from the parent and are listed with or without one. Scene
    // sets new texts through the paths "position.x", "position.y" and "text", so renaming a path
    // here means changing it there too.
    beginProperties()
        .prop<PropertyPositionOffsetFromParent>(wordInfo(QStringLiteral("position")), item)
        .prop<Text>(wordInfo(QStringLiteral("text")), item)
        .prop<Font>(wordInfo(QStringLiteral("font")), item)
        .prop<PropertyRotationOffsetFromParent>(wordInfo(QStringLiteral("rotation")), item)
        .prop<PropertyCustomTraceItemPen>(wordInfo(QStringLiteral("border")), item)
        .prop<PropertyCustomShapeItemBrush>(wordInfo(QStringLiteral("fill")), item)
        .prop<PropertyAnchor>(wordInfo(QStringLiteral("anchor")), item)
        .endProperties();
}

} // namespace wz::edit
