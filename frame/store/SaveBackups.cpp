#include "frame/store/SaveBackups.h"

#include "frame/store/KeyValueStore.h"

namespace SaveBackups {
namespace {

// The minute stamp runs on play time and the copies are dated by the local clock, so an age a
// little short of a whole minute counts as that minute.
constexpr Tick SLACK = 30 * SECOND_TICKS;

} // namespace

std::string RingSlot(int minutes) { return std::to_string(minutes) + "m"; }

void Rotate(KeyValueStore& store, Tick now) {
    SaveBackup moving{"", now, store.AsSaveText()};
    for (const int minutes : RING_MINUTES) {
        const std::string slot = RingSlot(minutes);
        const auto held = store.backups().find(slot);
        const bool empty = held == store.backups().end();
        // A copy dated after now (the device's clock set back) has no age to wait for.
        const Tick age = empty ? 0 : now - held->second.takenAt;
        if (!empty && age >= 0 && age + SLACK < minutes * MINUTE_TICKS) {
            return;
        }
        SaveBackup pushedOut = empty ? SaveBackup{} : held->second;
        moving.slot = slot;
        store.KeepBackup(std::move(moving));
        if (empty) {
            return;
        }
        moving = std::move(pushedOut);
    }
}

void Take(KeyValueStore& store, const std::string& slot, Tick now) {
    store.KeepBackup({slot, now, store.AsSaveText()});
}

} // namespace SaveBackups
