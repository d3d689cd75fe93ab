#pragma once
// Automatic backups of the save, kept beside it in the store (KeyValueStore::KeepBackup).
//
// A ring of copies at growing ages: once a minute of play the newest copy goes into the first
// slot, and the copy it pushes out moves on to the next slot only when that slot's copy has
// reached the slot's age, and so on down the ring. A slot therefore holds a copy between the age
// of the slot before it and its own age (and a little more), so the four slots never hold the
// same moment twice. Two slots more hold the save as it was just before the last offline return
// and just before the last import or restore, taken when those happen.

#include "frame/core/Tick.h"

#include <array>
#include <string>

class KeyValueStore;

namespace SaveBackups {

// The ring's slots are named after their age in minutes.
inline constexpr std::array<int, 4> RING_MINUTES{1, 5, 20, 60};
inline const std::string BEFORE_RETURN = "return";
inline const std::string BEFORE_IMPORT = "import";

std::string RingSlot(int minutes);

// Once a minute of play: a copy of the save as it is now enters the ring at `now` (local ticks).
void Rotate(KeyValueStore& store, Tick now);
// A copy of the save as it is now into one of the named slots.
void Take(KeyValueStore& store, const std::string& slot, Tick now);

} // namespace SaveBackups
