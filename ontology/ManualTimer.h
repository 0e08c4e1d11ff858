#pragma once

namespace wz {

// A throttle driven by a progress value instead of the clock: it lets a notification
// through whenever the value has grown by at least `delta` since the last one let through.
class ManualTimer {
public:
    explicit ManualTimer(int delta);

    void setDelta(int delta);
    void restart(int delta);
    bool isTime(int value);
    int elapsed() const;

private:
    int delta_ = 1;
    int current_ = 0;
    int last_ = 0;
};

} // namespace wz
