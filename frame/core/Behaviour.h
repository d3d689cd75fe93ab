#pragma once
// Game logic attached to a scene object.
//
// Calls, in this order within one fixed step or frame (a table test keeps it):
//   1. Start, once, before the first FixedUpdate or Update, for every behaviour whose object is
//      active, in the order the behaviours were attached (parents before their children when a
//      subtree is built top down);
//   2. FixedUpdate at every fixed step, or Update at every drawn frame, in attach order, for
//      active objects only;
//   3. after Update: due routines, then due timed calls;
//   4. OnDestroy for objects destroyed during the step, children before parents.
//
// Time jumps (Scene::JumpSteps): a behaviour that overrides FixedUpdate says how many of the
// coming steps it would only spend on what SkipSteps reproduces in one call, so a run with no one
// watching passes those steps at once and ends where stepping would have. A behaviour that does
// not answer is stepped every time.

#include "frame/core/Scheduler.h"

#include <functional>
#include <memory>

class GameObject;
class Scene;
struct Services;

class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const;
    const Services& services() const;

    virtual void Start() {}
    // The engine's own version notes that the behaviour has no per-frame work, so that lean
    // frames pass it by.
    virtual void Update() { noFrameWork_ = true; }
    virtual void FixedUpdate() {}
    // For a behaviour that overrides FixedUpdate: how many of the next `limit` fixed steps
    // (limit >= 1) would change nothing but what SkipSteps reproduces, asked between steps or, in
    // a step, at the behaviour's turn; 0 means this step must run FixedUpdate. Never more than the
    // true count: an answer too high makes a jumped run differ from a stepped one.
    virtual int QuietSteps(int) const { return 0; }
    // Passes `steps` steps that QuietSteps promised were quiet, with the outcome of stepping them.
    virtual void SkipSteps(int) {}
    // For the page, which sleeps between the changes it must draw: how many of the next `limit`
    // steps (limit >= 1) change nothing on screen but what the page moves on its own (bars
    // filling at their rate, their percents) or a periodic refresh of what is already shown;
    // asked between steps. The steps are still played in full when the page wakes. Unless told
    // otherwise, only the quiet steps are.
    virtual int StepsBeforeShown(int limit) const { return QuietSteps(limit); }
    // For a behaviour with per-frame work: true while that work moves something frame by frame or
    // polls for an answer, so the page keeps its frames coming.
    virtual bool NeedsFrames() const { return false; }
    // What the behaviour draws from its state, when it asked for it (Scene::RequestPresent):
    // once before the frame's views are read, however many steps asked.
    virtual void Present() {}
    virtual void OnDestroy() {}
    // The app gained (true) or lost (false) focus; also called with true right after launch.
    virtual void OnApplicationFocus(bool) {}

    bool started() const { return started_; }
    // Known to have no per-frame work (after its first such call).
    bool noFrameWork() const { return noFrameWork_; }
    // False once the object is destroyed (or about to be, at the end of this step).
    bool alive() const;

protected:
    // For a behaviour with per-frame work: true while that work is only what a watching page
    // reads (a rate it draws by), so that the frames of a run nobody watches pass it by.
    void SetDrawOnlyFrames(bool drawOnly) { drawOnlyFrames_ = drawOnly; }
    // Scene::RequestPresent for this behaviour; a behaviour that asks at every step pays a test
    // once it has asked.
    void RequestPresent() {
        if (!presentRequested_) {
            AskPresent();
        }
    }
    void StartRoutine(Routine routine);
    // A routine that moves something on screen: the page draws at full rate while it runs.
    void StartAnimation(Routine routine);
    void StopAllRoutines();
    // Calls `call` after `delay` seconds, then every `period` seconds (once when period is 0).
    void InvokeRepeating(std::function<void()> call, float delay, float period);
    void Invoke(std::function<void()> call, float delay) { InvokeRepeating(std::move(call), delay, 0); }
    void CancelInvoke();

private:
    friend class GameObject;
    friend class Scene;

    void Bind(GameObject& owner) { owner_ = &owner; }
    void AskPresent();

    GameObject* owner_ = nullptr;
    bool started_ = false;
    bool noFrameWork_ = false;
    bool drawOnlyFrames_ = false;
    bool presentRequested_ = false;
};
