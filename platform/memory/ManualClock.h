/*
 * Gives out a local time and a UTC offset that change only through its setters; the two are
 * independent, so changing the offset does not move the local time.
 */
#pragma once

#include "frame/services/LocalClock.h"

// A clock that moves only when told to.
class ManualClock : public LocalClock {
public:
    explicit ManualClock(Tick localNow = 0, Tick utcOffset = 0) : now_(localNow), offset_(utcOffset) {}

    Tick LocalNow() const override { return now_; }
    Tick UtcOffset() const override { return offset_; }

    void Set(Tick localNow) { now_ = localNow; }
    void Advance(Tick ticks) { now_ += ticks; }
    // The product is cut to whole ticks, so a fraction of a tick is dropped.
    void AdvanceSeconds(double seconds) { now_ += static_cast<Tick>(seconds * SECOND_TICKS); }
    void SetUtcOffset(Tick offset) { offset_ = offset; }

private:
    Tick now_;
    Tick offset_;
};
