#pragma once

namespace wz {

// An interval on a circle of circumference 1, used to share the hue circle among branches.
class CyclicRange {
public:
    CyclicRange();
    CyclicRange(double start, double length);

    double getStart() const;
    double getLength() const;

    // Wraps once: x - 1 when x is greater than 1.
    static double normalize(double x);

    // The first of n equal parts.
    CyclicRange operator/(int n) const;
    // Steps on to the next part of the same length.
    CyclicRange& operator++();
    double getCenter() const;

private:
    double start_;
    double length_;
};

} // namespace wz
