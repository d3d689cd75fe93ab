/*
 * Adds the zone's current offset, daylight saving included, to UTC and gives both in ticks.
 */
#include "platform/native/SystemClock.h"

#include <chrono>
#include <ctime>

namespace {
Tick UtcNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 nanoseconds, so one second gives 10,000,000.
    return UNIX_EPOCH_TICKS + sinceEpoch / 100;
}
} // namespace

Tick SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<Tick>(local.tm_gmtoff) * SECOND_TICKS;
}

Tick SystemClock::LocalNow() const { return UtcNow() + UtcOffset(); }
