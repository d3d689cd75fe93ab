/*
 * Drives one scene through time: a frame turns real seconds into whole fixed steps, plays them one
 * by one or as a jump, then updates, presents and commits before the change record is cleared.
 * SleepSeconds predicts how long nothing will show and leaves the result in sleptSeconds_, which
 * the next Frame uses up. Input goes through a PopupLayer made over the scene for each call.
 */
#include "app/Game.h"

#include "frame/services/HttpClient.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/PopupLayer.h"
#include "frame/view/ViewSink.h"
#include "scene/GameScene.h"

#include <algorithm>

Game::Game(const Services& services, const ContentLibrary& content, Scene::Builder builder)
    : services_(services), scene_(services, content) {
    scene_.SetBuilder(builder ? std::move(builder) : Scene::Builder(BuildGameScene));
    scene_.Load();
}

void Game::Frame(double frameSeconds) {
    if (frameTime_) {
        frameTime_(frameSeconds);
    }
    const bool woke = sleptSeconds_ > 0;
    const bool jumps = !scene_.watched();
    // The clock's cap grows by the allowed sleep: after a sleep of 2 s the frame may play 2 s more
    // than usual, instead of losing them as a stall.
    const int steps = stepClock_.Advance(frameSeconds, FixedStepClock::MAX_FRAME_SECONDS + sleptSeconds_);
    sleptSeconds_ = 0;
    if (jumps || woke) {
        scene_.JumpSteps(steps);
    } else {
        for (int i = 0; i < steps; ++i) {
            scene_.FixedStep();
        }
    }
    services_.http.Poll();
    if (jumps) {
        scene_.LeanUpdate(static_cast<float>(frameSeconds));
    } else {
        scene_.Update(static_cast<float>(frameSeconds));
    }
    if (!launched_) {
        // The app has focus as soon as it has come up.
        launched_ = true;
        scene_.BroadcastFocus(true);
    }
    scene_.PresentPending();
    services_.store.Commit();
    if (sink_) {
        sink_->Present(scene_);
    }
    // The sink is handed the scene before its changes are cleared; clearing earlier would leave it
    // none to read.
    scene_.ClearChanges();
}

double Game::SleepSeconds(double limitSeconds) {
    sleptSeconds_ = 0;
    const int limitSteps = static_cast<int>(limitSeconds / FixedStepClock::STEP_SECONDS);
    if (limitSteps < 1 || scene_.scheduler().animating() || !services_.store.Settled()) {
        return 0;
    }
    // The step after the quiet ones is the first with something to show.
    const int quiet = scene_.StepsBeforeShown(limitSteps);
    // With 3 quiet steps the fourth one shows, so the wait is four step lengths less the time the
    // clock already carries.
    const double untilShown = (quiet + 1) * FixedStepClock::STEP_SECONDS - stepClock_.carried();
    const double untilDue = scene_.NextDue() - scene_.time();
    sleptSeconds_ = std::max(0.0, std::min({untilShown, untilDue, limitSeconds}));
    return sleptSeconds_;
}

bool Game::Press(std::uint32_t id) { return PopupLayer(scene_).Press(id); }

bool Game::Slide(std::uint32_t id, float value) { return PopupLayer(scene_).Slide(id, value); }

bool Game::Escape() { return PopupLayer(scene_).Escape(); }

void Game::SetFocus(bool focused) {
    scene_.BroadcastFocus(focused);
    services_.store.Commit();
}

void Game::RunFrames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i) {
        Frame(frameSeconds);
    }
}

// Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
void Game::RunFor(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

void Game::RunFixedSteps(int count) {
    for (int i = 0; i < count; ++i) {
        scene_.FixedStep();
    }
    scene_.PresentPending();
    services_.store.Commit();
    scene_.ClearChanges();
}
