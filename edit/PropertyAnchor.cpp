/*
 * Edits an anchor as two option properties, one for each axis, grouped in one set. Both hold the
 * same item by reference and go straight to it, so no copy can get out of step, but the item must
 * outlive them. Reading folds an unexpected anchor to the middle, while writing refuses an
 * unexpected id.
 */
#include "edit/PropertyAnchor.h"

#include <QObject>

namespace wz::edit {

namespace {

// The two ends keep their id; anything else is the middle.
int shownAnchor(int anchor)
{
    // 0, 1 and 2 come back unchanged, while a stray 7 or -1 gives 1, so a reader gets one of three
    // ids.
    return anchor == 0 || anchor == 2 ? anchor : 1;
}

bool isAnchor(int value)
{
    return value >= 0 && value <= 2;
}

} // namespace

PropertyAnchor::Horizontal::Horizontal(const PropertyInfo& info, graphics::AnchorItem& item)
    : PropertyOption(info)
    , item_(item)
{
    // Translated once, when the first such property is made.
    static const QMap<int, QString> table = translatedTable({
        QT_TRANSLATE_NOOP("QObject", "Left"),
        QT_TRANSLATE_NOOP("QObject", "Center"),
        QT_TRANSLATE_NOOP("QObject", "Right"),
    });
    // The table is shared by all objects of this class and keeps the language it was built in.
    setOptions(table);
}

int PropertyAnchor::Horizontal::getValue() const
{
    return shownAnchor(item_.getHorizontalAnchor());
}

void PropertyAnchor::Horizontal::setValue(int value)
{
    // Checked before the cast, so an id of 3 leaves the anchor as it was instead of becoming an
    // enum value with no meaning.
    if (isAnchor(value))
        item_.setHorizontalAnchor(static_cast<graphics::AnchorItem::HorizontalAnchor>(value));
}

PropertyAnchor::Vertical::Vertical(const PropertyInfo& info, graphics::AnchorItem& item)
    : PropertyOption(info)
    , item_(item)
{
    // Translated once, when the first such property is made.
    static const QMap<int, QString> table = translatedTable({
        QT_TRANSLATE_NOOP("QObject", "Top"),
        QT_TRANSLATE_NOOP("QObject", "Center"),
        QT_TRANSLATE_NOOP("QObject", "Bottom"),
    });
    setOptions(table);
}

int PropertyAnchor::Vertical::getValue() const
{
    return shownAnchor(item_.getVerticalAnchor());
}

void PropertyAnchor::Vertical::setValue(int value)
{
    if (isAnchor(value))
        item_.setVerticalAnchor(static_cast<graphics::AnchorItem::VerticalAnchor>(value));
}

PropertyAnchor::PropertyAnchor(const PropertyInfo& info, graphics::AnchorItem& item)
    : PropertySet(info)
{
    // The parts get the item rather than this set, so a change to one axis does not read or write
    // the other.
    beginProperties()
        .prop<Horizontal>(partInfo(QStringLiteral(".horizontal"), QStringLiteral("horizontal"),
                              QObject::tr("horizontal anchor")),
            item)
        .prop<Vertical>(partInfo(QStringLiteral(".vertical"), QStringLiteral("vertical"),
                            QObject::tr("vertical anchor")),
            item)
        .endProperties();
}

} // namespace wz::edit
