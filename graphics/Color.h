#pragma once

#include <QColor>

namespace wz::graphics {

// An opaque RGB colour of doubles with the arithmetic a gradient needs. Components may leave
// 0..1 in sums and differences; toQColor clamps them.
class Color {
public:
    Color(double red, double green, double blue);
    explicit Color(const QColor& color);

    double getRed() const;
    double getGreen() const;
    double getBlue() const;

    QColor toQColor() const;

    Color operator+(const Color& other) const;
    Color operator-(const Color& other) const;
    Color operator/(int n) const;

private:
    double red_;
    double green_;
    double blue_;
};

} // namespace wz::graphics
