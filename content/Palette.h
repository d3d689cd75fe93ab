#pragma once
// The game's colours, wherever more than one place paints with them: the game's folders and the
// authored scene both take them from here.

#include "frame/view/Color.h"

#include <array>

namespace palette {

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Yellow{1, 1, 0, 1};

// The special qualities, UNCOMMON to LEGENDARY: a station's glow, a tray's and a case's.
inline constexpr Color Uncommon{0.3f, 1, 0.3f, 1};
inline constexpr Color Rare{0, 0.5f, 1, 1};
inline constexpr Color Epic{0.85f, 0, 0.65f, 1};
inline constexpr Color Legendary{1, 0.6f, 0, 1};

// A station: its picture's backdrop, a burnt bake, the upgrade button with and without points.
inline constexpr Color StationPicture{0.6f, 0.52f, 0.31f, 1};
inline constexpr Color Burnt{1, 0.25f, 0.25f, 1};
inline constexpr Color BurntItem{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Upgrade{0.5f, 0, 0.5f, 1};
inline constexpr Color UpgradeDark{1, 0, 1, 1};
// The baker, the cashier and the manager, hired.
inline constexpr std::array<Color, 3> Workers{Color{1, 0.25f, 0, 1}, Color{0, 1, 0.25f, 1}, Color{0, 0.25f, 1, 1}};

// Bars: the time bar and a case's selling bar; a case's progress bar paid in coins and in gems.
inline constexpr Color TimeFill{0.98f, 0.62f, 0.2f, 1};
inline constexpr Color CoinFill{0.75f, 0.75f, 0, 1};
inline constexpr Color GemFill{0.3f, 0.6f, 1, 1};

} // namespace palette
