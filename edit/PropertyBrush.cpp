/*
 * Splits a brush into a colour and a pattern that can be edited apart. Neither part stores
 * anything: each asks the parent set for the whole brush, and a write changes one aspect of that
 * copy and hands it back through the parent's setValue(). The subclass therefore sees only whole
 * brushes, and the aspect that was not edited survives.
 */
#include "edit/PropertyBrush.h"

#include <QObject>

namespace wz::edit {

namespace {

// Covers the styles 1 to 14. NoBrush, which is 0, fails the test too, but both callers turn a
// failure into NoBrush, so it still comes out right.
bool isPattern(int style)
{
    return style >= Qt::SolidPattern && style <= Qt::DiagCrossPattern;
}

} // namespace

PropertyBrush::Color::Color(const PropertyInfo& info, PropertyBrush& parent)
    : PropertyColor(info)
    , parent_(parent)
{
}

QColor PropertyBrush::Color::getValue() const
{
    return parent_.getValue().color();
}

void PropertyBrush::Color::setValue(const QColor& value)
{
    QBrush brush = parent_.getValue();
    // This changes a local copy only; without the write-back below the edit would be lost.
    brush.setColor(value);
    parent_.setValue(brush);
}

PropertyBrush::Style::Style(const PropertyInfo& info, PropertyBrush& parent)
    : PropertyOption(info)
    , parent_(parent)
{
    // Translated once, when the first such property is made.
    static const QMap<int, QString> table = translatedTable({
        QT_TRANSLATE_NOOP("QObject", "No Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Solid Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 1 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 2 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 3 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 4 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 5 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 6 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Dense 7 Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Horizontal Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Vertical Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Cross Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Backward Diagonal Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Forward Diagonal Pattern"),
        QT_TRANSLATE_NOOP("QObject", "Diagonal Crossing Pattern"),
    });
    // The entries above follow the order of Qt::BrushStyle, from NoBrush at 0 to DiagCrossPattern
    // at 14, so a new or moved entry would shift the names against the styles.
    setOptions(table);
}

int PropertyBrush::Style::getValue() const
{
    const int style = parent_.getValue().style();
    // A linear gradient has style 15, which is outside the table, so it is reported as 0.
    return isPattern(style) ? style : Qt::NoBrush;
}

void PropertyBrush::Style::setValue(int value)
{
    QBrush brush = parent_.getValue();
    // Gradient and texture styles cannot be set by number alone, as they need a gradient or an
    // image, so they end up as NoBrush here.
    brush.setStyle(isPattern(value) ? static_cast<Qt::BrushStyle>(value) : Qt::NoBrush);
    parent_.setValue(brush);
}

PropertyBrush::PropertyBrush(const PropertyInfo& info)
    : PropertySet(info)
{
    // The parts receive this set while its subclass is not yet constructed, so their constructors
    // must not call getValue() or setValue() on it.
    beginProperties()
        .prop<Color>(
            partInfo(QStringLiteral(".color"), QStringLiteral("color"), QObject::tr("color")),
            *this)
        .prop<Style>(
            partInfo(QStringLiteral(".style"), QStringLiteral("style"), QObject::tr("style")),
            *this)
        .endProperties();
}

} // namespace wz::edit
