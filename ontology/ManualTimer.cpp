#include "ontology/ManualTimer.h"

#include <QtGlobal>

namespace wz {

ManualTimer::ManualTimer(int delta)
{
    setDelta(delta);
}

void ManualTimer::setDelta(int delta)
{
    delta_ = delta > 0 ? delta : 1;
}

void ManualTimer::restart(int delta)
{
    current_ = 0;
    last_ = 0;
    setDelta(delta);
}

bool ManualTimer::isTime(int value)
{
    current_ = value;
    // 64-bit difference: a value far below the last one must not wrap around.
    if (qint64(current_) - last_ < delta_)
        return false;
    last_ = current_;
    return true;
}

int ManualTimer::elapsed() const
{
    return current_ - last_;
}

} // namespace wz
