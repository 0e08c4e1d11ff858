/*
 * Holds the text and look of a label as a plain value; the setters only store, so repainting or
 * measuring again is up to the owner.
 */
#include "graphics/DrawableText.h"

namespace wz::graphics {

DrawableText::DrawableText() = default;

DrawableText::DrawableText(const QString& text)
    : text_(text)
{
}

QFont DrawableText::getFont() const
{
    return font_;
}

void DrawableText::setFont(const QFont& font)
{
    font_ = font;
}

QString DrawableText::getText() const
{
    return text_;
}

void DrawableText::setText(const QString& text)
{
    text_ = text;
}

QPen DrawableText::getPen() const
{
    return pen_;
}

void DrawableText::setPen(const QPen& pen)
{
    pen_ = pen;
}

QBrush DrawableText::getBrush() const
{
    return brush_;
}

void DrawableText::setBrush(const QBrush& brush)
{
    brush_ = brush;
}

bool DrawableText::operator==(const DrawableText& other) const
{
    // All four parts count, so the same text in another font is a different label.
    return text_ == other.text_ && pen_ == other.pen_ && brush_ == other.brush_
        && font_ == other.font_;
}

bool DrawableText::operator!=(const DrawableText& other) const
{
    // Derived from operator==, so a field added there is covered here too.
    return !(*this == other);
}

} // namespace wz::graphics
