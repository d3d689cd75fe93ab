#include "sim/SimBakery.h"

#include "recipebook/AuthoredContent.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"

#include <algorithm>
#include <cmath>

SimBakery::SimBakery(std::uint32_t seed, ContentSource content, Stepping stepping) : seed_(seed), stepping_(stepping) {
    (content ? content : AddAuthoredContent)(content_);
    Launch(FRAME_SECONDS);
}

SimBakery::~SimBakery() { Close(); }

double SimBakery::elapsedSeconds() const {
    return static_cast<double>(now_ - START_TICKS) / static_cast<double>(SECOND_TICKS);
}

void SimBakery::Launch(double firstFrameSeconds) {
    timeServer_ = std::make_unique<TrustedTimeAnswers>(now_);
    // Each launch draws from its own seed; the game reseeds itself from its state on every return.
    const std::uint32_t seed = seed_ * 2654435761u + static_cast<std::uint32_t>(launches_++);
    platform_ = std::make_unique<MemoryPlatform>(
        backend_,
        [this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) {
                ++problems_;
                lastProblem_ = std::string(line);
            }
        },
        seed, *timeServer_);
    platform_->clock.Set(now_);
    platform_->config.origin = ConfigOrigin::Remote;
    game_ = std::make_unique<Game>(platform_->services(), content_);
    game_->SetTimeJumps(stepping_ == Stepping::Jumps);
    game_->OnFrameTime([this](double seconds) {
        platform_->clock.AdvanceSeconds(seconds);
        now_ = platform_->clock.LocalNow();
    });
    scope_.emplace(game_->scene());
    game_->Frame(firstFrameSeconds);
}

void SimBakery::Close() {
    scope_.reset();
    game_.reset();
    platform_.reset();
    timeServer_.reset();
}

void SimBakery::Frame() { game_->Frame(FRAME_SECONDS); }

void SimBakery::Play(double seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / FRAME_SECONDS)));
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
}

void SimBakery::LeaveFor(double seconds) { Reopen(seconds, FRAME_SECONDS); }

// The reopened game draws its first frame at the moment the old one went away: a frame of game
// time there would bake on and leave nothing to compare the reloaded state with.
void SimBakery::Reload() { Reopen(0, 0); }

void SimBakery::Reopen(double secondsAway, double firstFrameSeconds) {
    // The page's last frame is committed as it goes away.
    game_->SetFocus(false);
    Close();
    now_ += static_cast<Tick>(secondsAway * static_cast<double>(SECOND_TICKS));
    Launch(firstFrameSeconds);
}

void SimBakery::StaffEveryRecipe() {
    for (auto& [id, station] : TaskMgr::Instance().Tasks) {
        // A load restores only the recipes whose panel was offered: owning one is not enough.
        station->TaskCanvas->SetEnabled(true);
        station->Purchased = true;
        station->WorkerHired = {true, true, true};
        station->Save();
    }
    Reload();
}
