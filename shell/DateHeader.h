#pragma once
// Reads the HTTP Date header that the game takes as trusted time.

#include "frame/core/Tick.h"

#include <optional>
#include <string_view>

class DateHeader {
public:
    // The instant of a header in exactly the form "ddd, dd MMM yyyy HH:mm:ss 'GMT'" (English day
    // and month names as RFC 7231 writes them, a two-digit day, a four-digit year from 0001, the
    // day name matching the date), as universal ticks. Any other text, including surrounding
    // spaces, other zones and the older RFC 850 and asctime forms, gives nothing.
    static std::optional<Tick> ParseUtcTicks(std::string_view text);
};
