#pragma once

#include "frame/services/LocalClock.h"

// The browser's clock and time zone (Date).
class BrowserClock : public LocalClock {
public:
    Tick LocalNow() const override;
    Tick UtcOffset() const override;
};
