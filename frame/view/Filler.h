#pragma once
// A horizontal progress bar that is also a timer: its fill fraction, kept as the horizontal scale
// of the fill image, is the only record of progress. It fills by fixed increments, optionally
// animated over frames, clamps at full and calls its owner back each time it is full.
//
// Super-charged, the bar is drawn full with an arrow sliding along it while its progress goes on
// hidden in AnimatedFillRemaining; completion is then announced from the frame step.
//
// A bar that its owner fills by the same amount in every fixed step (a timer) tells the renderer
// its rate at each frame (GameObject::SetScaleRateX on the fill), so that the browser draws the
// filling between frames and a frame is needed only when something else changes.

#include "frame/core/Behaviour.h"
#include "frame/core/Scene.h"
#include "frame/core/Vec3.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>

class GameObject;

class Filler : public Behaviour {
public:
    using Finished = std::function<void()>;

    GameObject* Fill = nullptr;
    GameObject* SlidingArrow = nullptr;
    float IncrementFillPercentage = 0.05f;
    float AnimatedFillRemaining = 0;
    float FillSpeed = 0.5f;
    static constexpr float FULL_SLIDER_SIZE = 96;
    Finished FinishedCallBack;
    bool slowFill = true;
    bool SuperFilled = false;
    // A bar its owner fills a whole item at a time (a batch) has no rate to tell: the page draws
    // each item as it goes in, and the frame after one has nothing new to draw.
    bool fillsByItems = false;

    // Adds IncrementFillPercentage x Amount; with slowFill off the callback runs inside this call.
    void Increment(float Amount) {
        const float added = IncrementFillPercentage * Amount;
        if (slowFill) {
            AddPending(added);
            return;
        }
        auto note = [this](float amount) { NoteTimerStep(amount); };
        if (!AddShortOfFull(added, note)) {
            note(added);
            AddPending(added);
        }
    }
    // For a bar that fills at once (slowFill off), the call of nearly every step, made inside the
    // scene's fixed step `step`: Increment when it leaves the bar short of full and announces
    // nothing (true), else nothing (false).
    bool StepShortOfFull(float Amount, std::uint64_t step) {
        return !slowFill &&
               AddShortOfFull(IncrementFillPercentage * Amount, [this, step](float amount) { NoteStepIncrement(step, amount); });
    }
    // Time jumps for a bar that fills at once (slowFill off): how many of the next `limit` calls
    // of Increment(Amount) leave it short of full, so that none announces; and `count` such
    // calls made at once, with the rounding of making them one by one. A super-charged bar never
    // announces from Increment.
    int IncrementsBeforeFull(float Amount, int limit) const;
    void SkipIncrements(float Amount, int count);
    float GetPercentage() const { return fill() * 100.0f; }
    // Sets the fill from a percentage clamped to 0..100, even while super-charged.
    void SetPercentage(float percentage);
    // Empties the bar; a super-charged bar only drops its hidden progress and stays drawn full.
    void Clear();
    void Decrement();
    // The owner, having emptied the bar in this step, fills it on by the same amount from the next:
    // the page is told the rate at once rather than a frame later.
    void GoesOn();
    void SuperCharge();
    void DeCharge();
    void Hide();
    void Show();
    bool isAnimating() const { return AnimatedFillRemaining > 0; }

    // The arrow of every super-charged bar of one scene moves as one: its start and where it is.
    struct SharedArrow {
        float startX = 0;
        Vec3 position{0, 0, 0};
    };
    static SharedArrow& Arrow(Scene& scene) { return scene.Shared<SharedArrow>(); }
    // Advances the scene's shared arrow; once per frame.
    static void staticUpdate(Scene& scene);

    void Start() override;
    void Update() override;
    // An animated fill and a super-charged bar's arrow move frame by frame, and both announce
    // their completion from a frame; a bar that has just begun to fill tells its rate from the
    // next frame.
    bool NeedsFrames() const override;

    // Full, or within one millionth of full.
    static bool IsFull(float fraction) { return fraction >= 1.0f || std::fabs(fraction - 1.0f) < 1e-6f; }

private:
    float fill() const {
        assert(Fill && "Filler: the fill image was never wired");
        return Fill->localScale().x;
    }
    void SetFill(float fraction) {
        assert(Fill && "Filler: the fill image was never wired");
        Fill->SetLocalScaleX(fraction);
    }
    // A bar that fills at once notes the steps it is filled in, for the rate it tells.
    void NoteTimerStep(float added) {
        const Scene& owner = gameObject().scene();
        if (owner.midStep()) {
            NoteStepIncrement(owner.fixedStepCount(), added);
        }
    }
    // For a bar that fills at once: adds `added` when the bar stays short of full, announcing
    // nothing, and notes it (true); else changes nothing (false).
    template <class Note> bool AddShortOfFull(float added, Note&& note) {
        if (SuperFilled) {
            note(added);
            AddHidden(added);
            return true;
        }
        if (AnimatedFillRemaining != 0) {
            return false;
        }
        const float filled = fill() + added;
        // Far from full, as nearly every step is, needs no closer look.
        if (!(filled < 0.999f) && IsFull(filled)) {
            return false;
        }
        note(added);
        SetFill(filled);
        return true;
    }
    // A super-charged bar's progress goes on hidden, up to full, where the frame announces it.
    void AddHidden(float added) {
        const float pending = AnimatedFillRemaining + added;
        AnimatedFillRemaining = pending >= 1.0f ? 1.0f : pending;
        NoteFrameWork();
    }
    // The rest of Increment: an amount added to what is pending, animated, clamped or announced.
    void AddPending(float added);
    // Counts the run of fixed steps in a row that each added the same amount.
    void NoteStepIncrement(std::uint64_t step, float added) {
        // The run goes on, as it does at nearly every step.
        if (step == steppedAt_ + 1 && added == perStep_) {
            ++stepsInRow_;
            steppedAt_ = step;
            return;
        }
        if (step == steppedAt_) {
            return;
        }
        stepsInRow_ = 1;
        steppedAt_ = step;
        perStep_ = added;
    }
    // The same for `count` increments passed by a time jump, so the rate goes on being told.
    void NoteSkippedIncrements(float added, int count);
    // Fill per second while the run goes on into the latest step, else 0.
    float SteadyRate() const;
    void Announce();
    // With nothing to animate and no charge, a frame only tells the page the bar's rate.
    void NoteFrameWork() { SetDrawOnlyFrames(AnimatedFillRemaining <= 0 && !SuperFilled); }

    std::uint64_t steppedAt_ = 0;
    static constexpr std::uint64_t NOT_CLEARED = ~std::uint64_t{0};
    std::uint64_t clearedAt_ = 0;
    int stepsInRow_ = 0;
    float perStep_ = 0;
};
