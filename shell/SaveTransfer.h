#pragma once
// The save carried out of the game and back in: every value checked as strictly as the owners'
// range tables read them, and a replacement that lands whole or not at all.

#include "frame/store/SaveText.h"

#include <string>
#include <string_view>

struct Services;

namespace SaveTransfer {

struct Offered {
    SaveText::Values values;
    // Empty when the save may replace the running one; otherwise why not, for the player.
    std::string refusal;
};

// Reads a save from outside (an import or a backup): its format, version and checksum, then every
// value against the range of its key.
Offered Check(std::string_view text);

// What a player recognises a bakery by: "12.5k coins, 40 gems".
std::string Summary(const SaveText::Values& values);

// Puts `values` (checked) in place of the running save: the save as it is now is kept as the
// backup "before the last import", the minute stamp and both notifications stop, and the game
// reloads on the new save. The old save goes and the new one lands in one store transaction.
void Replace(const Services& services, SaveText::Values values);

} // namespace SaveTransfer
