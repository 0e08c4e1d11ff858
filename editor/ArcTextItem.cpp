/*
 * Builds the property sheet of an arc text and supplies the properties for its text, font and
 * orientation, which hold no value of their own but pass each read and write to the graphics item.
 * A change made in the scene therefore shows at the next read, and the item must outlive its
 * properties.
 */
#include "editor/ArcTextItem.h"

#include "edit/PropertyCustomShapeItemBrush.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyGraphicsItemPosition.h"
#include "edit/PropertyRadiusOffsetFromParent.h"
#include "edit/PropertyRotationOffsetFromParent.h"

#include <QObject>

namespace wz::edit {

ArcTextItem::Text::Text(const PropertyInfo& info, graphics::ArcTextItem& item)
    : PropertyString(info)
    , item_(item)
{
}

QString ArcTextItem::Text::getValue() const
{
    return item_.getText();
}

void ArcTextItem::Text::setValue(const QString& value)
{
    item_.setText(value);
}

ArcTextItem::Font::Font(const PropertyInfo& info, graphics::ArcTextItem& item)
    : PropertyFont(info)
    , item_(item)
{
}

QFont ArcTextItem::Font::getValue() const
{
    return item_.getFont();
}

void ArcTextItem::Font::setValue(const QFont& value)
{
    item_.setFont(value);
}

ArcTextItem::Orientation::Orientation(const PropertyInfo& info, graphics::ArcTextItem& item)
    : PropertyOption(info)
    , item_(item)
{
    // Translated once, when the first such property is made.
    static const QMap<int, QString> table = translatedTable({
        QT_TRANSLATE_NOOP("QObject", "Inside"),
        QT_TRANSLATE_NOOP("QObject", "Outside"),
    });
    // The table is shared by all later instances, so its labels stay in the language in force when
    // it was first built.
    setOptions(table);
}

int ArcTextItem::Orientation::getValue() const
{
    // The explicit mapping keeps saved numbers independent of the enum's own values.
    return item_.getOrientation() == graphics::ArcTextItem::OUTSIDE ? 1 : 0;
}

void ArcTextItem::Orientation::setValue(int value)
{
    // A stray 7 is stored as INSIDE and reads back as 0.
    item_.setOrientation(
        value == 1 ? graphics::ArcTextItem::OUTSIDE : graphics::ArcTextItem::INSIDE);
}

ArcTextItem::ArcTextItem(graphics::ArcTextItem& item, Id id, Id parentId)
    : PropertyGraphicsItem(item, id, parentId)
{
    // No parent test here, unlike the arc bracket: the same eight properties are built wherever
    // the text hangs.
    beginProperties()
        .prop<PropertyGraphicsItemPosition>(wordInfo(QStringLiteral("position")), item)
        .prop<Text>(wordInfo(QStringLiteral("text")), item)
        .prop<Font>(wordInfo(QStringLiteral("font")), item)
        .prop<PropertyRadiusOffsetFromParent>(wordInfo(QStringLiteral("radius")), item)
        .prop<PropertyRotationOffsetFromParent>(wordInfo(QStringLiteral("rotation")), item)
        .prop<PropertyCustomTraceItemPen>(wordInfo(QStringLiteral("border")), item)
        .prop<PropertyCustomShapeItemBrush>(wordInfo(QStringLiteral("fill")), item)
        .prop<Orientation>(wordInfo(QStringLiteral("orientation")), item)
        .endProperties();
}

} // namespace wz::edit
