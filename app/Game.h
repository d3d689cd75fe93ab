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

    // Frames of a run that nobody watches (no view sink): fixed steps pass by time jumps and the
    // per-frame calls skip what has nothing to do, with the outcome of ordinary frames.
    void SetTimeJumps(bool on) { jumps_ = on; }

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
    bool jumps_ = false;
};
