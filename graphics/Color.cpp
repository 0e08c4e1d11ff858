/*
 * Keeps colour components as unclamped doubles, so a gradient can be built from a difference, a
 * division into steps and repeated sums; going from 0.2 to 0.8 in 3 steps adds 0.2 each time.
 */
#include "graphics/Color.h"

#include <QtGlobal>

namespace wz::graphics {

namespace {
double clampUnit(double component)
{
    return qBound(0.0, component, 1.0);
}
} // namespace

Color::Color(double red, double green, double blue)
    : red_(red)
    , green_(green)
    , blue_(blue)
{
}

// Alpha is dropped here, and toQColor gives back an opaque colour.
Color::Color(const QColor& color)
    : Color(color.redF(), color.greenF(), color.blueF())
{
}

double Color::getRed() const
{
    return red_;
}

double Color::getGreen() const
{
    return green_;
}

double Color::getBlue() const
{
    return blue_;
}

// Accumulated steps can end a rounding error outside 0..1, which QColor would refuse.
QColor Color::toQColor() const
{
    QColor color;
    color.setRgbF(clampUnit(red_), clampUnit(green_), clampUnit(blue_), 1.0);
    return color;
}

Color Color::operator+(const Color& other) const
{
    return Color(red_ + other.red_, green_ + other.green_, blue_ + other.blue_);
}

Color Color::operator-(const Color& other) const
{
    // The sign is kept, since a falling component needs a negative step.
    return Color(red_ - other.red_, green_ - other.green_, blue_ - other.blue_);
}

Color Color::operator/(int n) const
{
    // n must not be 0 if the components are to stay finite.
    const double divisor = n;
    return Color(red_ / divisor, green_ / divisor, blue_ / divisor);
}

} // namespace wz::graphics
