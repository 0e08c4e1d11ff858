#pragma once

#include <QtGlobal>

#include <limits>

namespace wz {

// a + b held at the nearest end of the 64-bit range instead of wrapping: counts saturate
// alike in the store and in the chart items. Header-only, so that the store uses it
// without linking the chart library.
constexpr qint64 saturatedAdd(qint64 a, qint64 b)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    if (b > 0 && a > largest - b)
        return largest;
    if (b < 0 && a < smallest - b)
        return smallest;
    return a + b;
}

} // namespace wz
