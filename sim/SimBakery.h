#pragma once
// One simulated player's bakery: the real game on its authored content and scene, on memory
// services with a manual clock, a seeded generator and a time server that answers from that
// clock. Play moves the clock with the frames; an absence closes the game, moves the clock on and
// launches it again on the saved state, so the return goes through the game's own time path.
// Nobody watches the frames, so the game jumps through the stretches in which nothing happens.

#include "app/Game.h"
#include "frame/core/ContentLibrary.h"
#include "frame/core/Scene.h"
#include "platform/memory/MemoryPlatform.h"
#include "sim/TrustedTimeAnswers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class SimBakery {
public:
    // The browser's calm frame rate: a page nobody touches draws four frames a second.
    static constexpr double FRAME_SECONDS = 0.25;
    // 2026-12-22 09:00:00, local time at offset 0: where every simulated run starts.
    static constexpr Tick START_TICKS = 639335268000000000;

    using ContentSource = void (*)(ContentLibrary&);
    // Jumps pass the quiet stretches of play at once; EveryStep runs every fixed step, to check
    // the jumps against.
    enum class Stepping { Jumps, EveryStep };

    // On the authored recipes, or on the recipes `content` adds (a benchmark's generated book).
    explicit SimBakery(std::uint32_t seed, ContentSource content = nullptr, Stepping stepping = Stepping::Jumps);
    ~SimBakery();
    SimBakery(const SimBakery&) = delete;
    SimBakery& operator=(const SimBakery&) = delete;

    Game& game() { return *game_; }
    Scene& scene() { return game_->scene(); }
    MemoryPlatform& platform() { return *platform_; }
    // Seconds of game time since the run began, played or away.
    double elapsedSeconds() const;

    // One frame of play.
    void Frame();
    // Frames covering `seconds` of play (whole frames, at least one).
    void Play(double seconds);
    // The player closes the game, stays away that long and opens it again.
    void LeaveFor(double seconds);
    // Closes and opens the game at once, as a reload of the page would, with no game time between.
    void Reload();
    // Every regular recipe owned with a baker, a cashier and a manager, the game reloaded on it.
    void StaffEveryRecipe();

    // Everything the game has committed to its store so far.
    std::map<std::string, StoreValue> Saved() const { return backend_.committed(); }
    // The warning and error lines the game wrote, and the last of them.
    int problems() const { return problems_; }
    const std::string& lastProblem() const { return lastProblem_; }

private:
    // Brings the game up on the saved state; its first frame plays `firstFrameSeconds` of game time.
    void Launch(double firstFrameSeconds);
    void Reopen(double secondsAway, double firstFrameSeconds);
    void Close();

    std::uint32_t seed_;
    Stepping stepping_;
    int launches_ = 0;
    Tick now_ = START_TICKS;
    MemoryStoreBackend backend_;
    ContentLibrary content_;
    std::unique_ptr<TrustedTimeAnswers> timeServer_;
    std::unique_ptr<MemoryPlatform> platform_;
    std::unique_ptr<Game> game_;
    std::optional<SceneScope> scope_;
    int problems_ = 0;
    std::string lastProblem_;
};
