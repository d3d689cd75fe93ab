#pragma once
// The slow slots that one skip of the book's stations passes: for each slot of the cycle, the last
// of the skipped steps (1 to steps) that was that slot, or 0. Worked out once a skip for all the
// stations by walking back over the skipped steps' counters, which end once every slot is seen.

#include "recipes/StationBook.h"

#include <cstddef>
#include <vector>

class SlowSlotsPassed {
public:
    void Fill(const JumpClock& clock, int steps);
    // The last skipped step that was the slow slot of that id, or 0.
    int LastOf(int id) const { return id >= 0 && static_cast<std::size_t>(id) < last_.size() ? last_[static_cast<std::size_t>(id)] : 0; }

private:
    std::vector<int> last_;
};
