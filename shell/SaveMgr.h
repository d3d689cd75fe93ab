#pragma once
// The trusted game clock. It survives scene reloads; the time checks and the offline return that
// move it arrive with the network services.

#include "frame/SingleInstance.h"
#include "frame/Tick.h"

class SaveMgr : public SingleInstance<SaveMgr, "SaveMgr"> {
public:
    static constexpr Tick MINUTE_TICKS = ::MINUTE_TICKS;

    // Trusted time, advanced one minute per minute of play; 0 until the first time check.
    Tick lastTicks = 0;
};
