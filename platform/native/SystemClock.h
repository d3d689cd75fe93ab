#pragma once

#include "frame/services/LocalClock.h"

// The machine's clock and time zone.
class SystemClock : public LocalClock {
public:
    Tick LocalNow() const override;
    Tick UtcOffset() const override;
};
