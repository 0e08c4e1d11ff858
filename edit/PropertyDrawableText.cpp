/*
 * Splits a label into text, font, pen and brush, each edited through a part that holds only a
 * reference to the parent set. Every write takes a copy of the whole label, replaces one aspect
 * and hands the copy to the parent's setValue(), so the other three aspects are carried along. The
 * pen and brush parts are sets themselves, which makes their edits pass through two such rounds.
 */
#include "edit/PropertyDrawableText.h"

#include <QObject>

namespace wz::edit {

PropertyDrawableText::Text::Text(const PropertyInfo& info, PropertyDrawableText& parent)
    : PropertyString(info)
    , parent_(parent)
{
}

QString PropertyDrawableText::Text::getValue() const
{
    return parent_.getValue().getText();
}

void PropertyDrawableText::Text::setValue(const QString& value)
{
    // The label is read afresh for each write, so an earlier edit to another part is not undone by
    // an old copy.
    graphics::DrawableText text = parent_.getValue();
    text.setText(value);
    parent_.setValue(text);
}

PropertyDrawableText::Font::Font(const PropertyInfo& info, PropertyDrawableText& parent)
    : PropertyFont(info)
    , parent_(parent)
{
}

QFont PropertyDrawableText::Font::getValue() const
{
    return parent_.getValue().getFont();
}

void PropertyDrawableText::Font::setValue(const QFont& value)
{
    graphics::DrawableText text = parent_.getValue();
    text.setFont(value);
    parent_.setValue(text);
}

PropertyDrawableText::Pen::Pen(const PropertyInfo& info, PropertyDrawableText& parent)
    : PropertyPen(info)
    , parent_(parent)
{
}

QPen PropertyDrawableText::Pen::getValue() const
{
    return parent_.getValue().getPen();
}

void PropertyDrawableText::Pen::setValue(const QPen& value)
{
    graphics::DrawableText text = parent_.getValue();
    text.setPen(value);
    parent_.setValue(text);
}

PropertyDrawableText::Brush::Brush(const PropertyInfo& info, PropertyDrawableText& parent)
    : PropertyBrush(info)
    , parent_(parent)
{
}

QBrush PropertyDrawableText::Brush::getValue() const
{
    return parent_.getValue().getBrush();
}

void PropertyDrawableText::Brush::setValue(const QBrush& value)
{
    // Setting the fill colour starts in PropertyBrush::Color, which reads the brush through
    // getValue() above, recolours it and calls this method; only then is the label itself
    // rewritten.
    graphics::DrawableText text = parent_.getValue();
    text.setBrush(value);
    parent_.setValue(text);
}

PropertyDrawableText::PropertyDrawableText(const PropertyInfo& info)
    : PropertySet(info)
{
    // The parts keep a reference to this set, whose getValue() and setValue() are still pure
    // virtual here, so they may be called only once the subclass is constructed.
    beginProperties()
        .prop<Text>(
            partInfo(QStringLiteral(".text"), QStringLiteral("text"), QObject::tr("text")), *this)
        .prop<Font>(
            partInfo(QStringLiteral(".font"), QStringLiteral("font"), QObject::tr("font")), *this)
        .prop<Pen>(
            partInfo(QStringLiteral(".pen"), QStringLiteral("border"), QObject::tr("border")),
            *this)
        .prop<Brush>(
            partInfo(QStringLiteral(".brush"), QStringLiteral("fill"), QObject::tr("fill")), *this)
        .endProperties();
}

} // namespace wz::edit
