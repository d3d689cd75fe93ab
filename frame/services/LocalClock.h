#pragma once
// The device's local date and time. Game code asks this interface; tests set a manual clock.

#include "frame/core/Tick.h"

class LocalClock {
public:
    virtual ~LocalClock() = default;

    // Local now as ticks since 0001-01-01 00:00 local time.
    virtual Tick LocalNow() const = 0;
    // Local time minus universal time, in ticks (east of Greenwich is positive).
    virtual Tick UtcOffset() const = 0;
};
