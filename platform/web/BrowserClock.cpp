#include "platform/web/BrowserClock.h"

#include <emscripten.h>

// Milliseconds since 1970 and the zone's offset in minutes (east positive), from Date.
EM_JS(double, crumb_utc_now_ms, (), { return Date.now(); });
EM_JS(double, crumb_utc_offset_minutes, (), { return -new Date().getTimezoneOffset(); });

Tick BrowserClock::UtcOffset() const { return static_cast<Tick>(crumb_utc_offset_minutes()) * MINUTE_TICKS; }

Tick BrowserClock::LocalNow() const {
    const auto utcTicks = UNIX_EPOCH_TICKS + static_cast<Tick>(crumb_utc_now_ms()) * 10000;
    return utcTicks + UtcOffset();
}
