#pragma once
// One running game: its scene built by a scene builder on injected platform services. Both the
// browser's main loop and every native test, simulation and benchmark drive the game through here.
//
// A frame runs the fixed steps its time calls for, the per-frame calls, network answers, routines,
// then commits the store once (all of the frame's writes or none) and presents what changed.

#include "frame/core/ContentLibrary.h"
#include "frame/core/FixedStepClock.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"

#include <cstdint>
#include <functional>

class ViewSink;

class Game {
public:
    // Builds the scene at once. Without a builder the game's own authored scene is built.
    Game(const Services& services, const ContentLibrary& content, Scene::Builder builder = {});

    Scene& scene() { return scene_; }

    // One drawn frame after `frameSeconds` of real time.
    void Frame(double frameSeconds);
    // N drawn frames of `frameSeconds` each.
    void RunFrames(int count, double frameSeconds = 1.0 / 60.0);
    // Frames at 60 per second covering `seconds` of play.
    void RunFor(double seconds);
    // Exactly N fixed steps and no frame work; the store is committed after them.
    void RunFixedSteps(int count);
    // For a page that sleeps while nothing it must draw changes, asked after a frame: the seconds
    // (at most `limitSeconds`) before a frame has something to show that the page does not move
    // on its own, or 0 when the next frame is needed as usual. The frame after a sleep plays all
    // of it, past the clamp of a stalled frame, and by time jumps, which end where stepping does.
    double SleepSeconds(double limitSeconds);

    // The player's input, by object id, through the popup layer (frame/view/PopupLayer.h): the
    // page's taps and keys and the tests' presses take this one path. Each returns whether the
    // input was taken.
    bool Press(std::uint32_t id);
    bool Slide(std::uint32_t id, float value);
    bool Escape();
    // Frames of a run that nobody watches (no view sink): fixed steps pass by time jumps and the
    // per-frame calls skip what has nothing to do, with the outcome of ordinary frames; what only
    // a viewer reads is left undrawn (Scene::watched).
    void SetTimeJumps(bool on) { scene_.SetWatched(!on); }

    // The app gained or lost focus (the page shown or hidden).
    void SetFocus(bool focused);

    // Called with the seconds of every frame, so that a test clock can move with the play.
    void OnFrameTime(std::function<void(double)> listener) { frameTime_ = std::move(listener); }
    void SetViewSink(ViewSink* sink) { sink_ = sink; }

    template <class T> T* Find() { return scene_.FindObjectOfType<T>(); }

private:
    const Services& services_;
    Scene scene_;
    FixedStepClock stepClock_;
    std::function<void(double)> frameTime_;
    ViewSink* sink_ = nullptr;
    bool launched_ = false;
    // The sleep the page was last allowed, until the frame after it.
    double sleptSeconds_ = 0;
};
