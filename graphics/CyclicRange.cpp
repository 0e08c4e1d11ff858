/*
 * Shares out a circle in equal parts: division yields the first part, and each increment moves the
 * start on by one length.
 */
#include "graphics/CyclicRange.h"

namespace wz {

CyclicRange::CyclicRange()
    : CyclicRange(0, 1)
{
}

CyclicRange::CyclicRange(double start, double length)
    : start_(normalize(start))
    , length_(length)
{
}

double CyclicRange::getStart() const
{
    return start_;
}

double CyclicRange::getLength() const
{
    return length_;
}

double CyclicRange::normalize(double x)
{
    return x > 1 ? x - 1 : x;
}

CyclicRange CyclicRange::operator/(int n) const
{
    return CyclicRange(start_, length_ / static_cast<double>(n));
}

CyclicRange& CyclicRange::operator++()
{
    start_ = normalize(start_ + length_);
    return *this;
}

double CyclicRange::getCenter() const
{
    // The middle may lie past the wrap: start 0.9 and length 0.4 give 1.1, hence 0.1.
    return normalize(start_ + length_ / 2);
}

} // namespace wz
