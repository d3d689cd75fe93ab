#pragma once
// What the platform does for the save beyond keeping it: hands the save to the player as a text
// (copied, or saved as a file) and takes one back from them, and says whether the save is kept
// when the device runs short of space.
//
// Answers arrive later, on the main thread between frames, or never (a file picker dismissed).

#include <functional>
#include <optional>
#include <string>

// Whether the platform keeps the save when space runs short.
enum class SaveKeeping { Unknown, Kept, MayBeCleared };

class SaveCarrier {
public:
    virtual ~SaveCarrier() = default;

    // Copies `text` for the player, or saves it as a file; `done` says whether that worked.
    virtual void Offer(const std::string& text, bool asFile, std::function<void(bool done)> done) = 0;
    // Asks the player for a text: a file they pick, or what they copied. No text when they gave none.
    virtual void Ask(bool fromFile, std::function<void(std::optional<std::string> text)> answer) = 0;

    virtual SaveKeeping Keeping() const = 0;
    // Asks the platform to keep the save for good; inside a tap of the player.
    virtual void AskToKeep() = 0;
};
