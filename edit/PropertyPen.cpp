/*
 * Edits a pen through three leaves that keep no pen of their own. Each holds a reference to the
 * owning PropertyPen, takes its current pen, replaces one attribute and hands the whole pen back,
 * so the subclass sees one full write for each changed part.
 */
#include "edit/PropertyPen.h"

#include <QObject>

namespace wz::edit {

namespace {

// The toolkit refuses, with a warning, an integer pen width from 2^15 on.
constexpr qint64 widestPen = (1 << 15) - 1;

bool isLine(int style)
{
    // Relies on the consecutive values of Qt::PenStyle: 1 to 5 are the drawn lines, while
    // Qt::NoPen (0) and Qt::CustomDashLine (6) fall outside.
    return style >= Qt::SolidLine && style <= Qt::DashDotDotLine;
}

} // namespace

PropertyPen::Color::Color(const PropertyInfo& info, PropertyPen& parent)
    : PropertyColor(info)
    , parent_(parent)
{
}

QColor PropertyPen::Color::getValue() const
{
    return parent_.getValue().color();
}

void PropertyPen::Color::setValue(const QColor& value)
{
    // This is a copy, so width and style are kept, and nothing changes until the owner's setValue.
    QPen pen = parent_.getValue();
    pen.setColor(value);
    parent_.setValue(pen);
}

PropertyPen::Width::Width(const PropertyInfo& info, PropertyPen& parent)
    : PropertyInteger(info)
    , parent_(parent)
{
}

qint64 PropertyPen::Width::getValue() const
{
    return parent_.getValue().width();
}

void PropertyPen::Width::setValue(qint64 value)
{
    QPen pen = parent_.getValue();
    // Bounding in 64 bits comes before the cast: 40000 becomes 32767. 0 is kept, and the toolkit
    // draws it one pixel wide at any zoom.
    pen.setWidth(static_cast<int>(qBound<qint64>(0, value, widestPen)));
    parent_.setValue(pen);
}

// Ids follow the order of the texts, 0 to 5, and must match Qt::NoPen to Qt::DashDotDotLine;
// moving a text would make it select another style.
PropertyPen::Style::Style(const PropertyInfo& info, PropertyPen& parent)
    : PropertyOption(info)
    , parent_(parent)
{
    // Translated once, when the first such property is made.
    static const QMap<int, QString> table = translatedTable({
        QT_TRANSLATE_NOOP("QObject", "No Line"),
        QT_TRANSLATE_NOOP("QObject", "Solid Line"),
        QT_TRANSLATE_NOOP("QObject", "Dash Line"),
        QT_TRANSLATE_NOOP("QObject", "Dot Line"),
        QT_TRANSLATE_NOOP("QObject", "Dash Dot Line"),
        QT_TRANSLATE_NOOP("QObject", "Dash Dot Dot Line"),
    });
    setOptions(table);
}

int PropertyPen::Style::getValue() const
{
    const int style = parent_.getValue().style();
    return isLine(style) ? style : Qt::NoPen;
}

void PropertyPen::Style::setValue(int value)
{
    QPen pen = parent_.getValue();
    // Both 6 and -1 end as Qt::NoPen, so the cast only meets values of the enumeration.
    pen.setStyle(isLine(value) ? static_cast<Qt::PenStyle>(value) : Qt::NoPen);
    parent_.setValue(pen);
}

PropertyPen::PropertyPen(const PropertyInfo& info)
    : PropertySet(info)
{
    // The parts' constructors only store the reference to this pen. getValue() is still pure at
    // this point and must not be called until the subclass is built.
    beginProperties()
        .prop<Color>(
            partInfo(QStringLiteral(".color"), QStringLiteral("color"), QObject::tr("color")),
            *this)
        .prop<Width>(
            partInfo(QStringLiteral(".width"), QStringLiteral("width"), QObject::tr("width")),
            *this)
        .prop<Style>(
            partInfo(QStringLiteral(".style"), QStringLiteral("style"), QObject::tr("style")),
            *this)
        .endProperties();
}

} // namespace wz::edit
