#include "frame/view/Filler.h"

#include "frame/core/FixedStepClock.h"
#include "frame/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

void Filler::Announce() {
    if (FinishedCallBack) {
        // The owner may replace the callback while it runs.
        Finished callback = FinishedCallBack;
        callback();
    }
}

float Filler::SteadyRate() const {
    // A bar emptied after its last increment (a bake done) may not go on; unless its owner says it
    // does, one frame without the rate draws it still, and the next frame tells again.
    const bool steady =
        !fillsByItems && stepsInRow_ >= 2 && steppedAt_ == scene().fixedStepCount() && clearedAt_ != steppedAt_;
    return steady && !SuperFilled ? perStep_ / static_cast<float>(FixedStepClock::STEP_SECONDS) : 0.0f;
}

bool Filler::NeedsFrames() const {
    if (AnimatedFillRemaining > 0 || SuperFilled) {
        return true;
    }
    return !fillsByItems && steppedAt_ == scene().fixedStepCount() && SteadyRate() == 0;
}

void Filler::AddPending(float added) {
    if (SuperFilled) {
        AddHidden(added);
        return;
    }
    float pending = AnimatedFillRemaining + added;
    const float current = fill();
    if (current + pending > 1.0f) {
        // The excess is dropped: nothing carries over to the next fill.
        pending = 1.0f - current;
    }
    if (slowFill) {
        AnimatedFillRemaining = pending;
        NoteFrameWork();
        return;
    }
    const float filled = current + pending;
    AnimatedFillRemaining = 0;
    SetFill(filled);
    if (IsFull(filled)) {
        Announce();
    }
}

int Filler::IncrementsBeforeFull(float Amount, int limit) const {
    assert(!slowFill && "IncrementsBeforeFull: only a bar that fills at once can be jumped");
    if (SuperFilled) {
        return limit;
    }
    const float add = IncrementFillPercentage * Amount;
    // Only a bar with nothing pending adds the same amount at every call.
    if (AnimatedFillRemaining != 0 || !(add > 0)) {
        return 0;
    }
    float fraction = fill();
    // Far from full, the rounding of `limit` float additions (half a unit in the last place of
    // 1 each) cannot reach the margin: no call fills the bar.
    const double margin = 1e-6 + 1e-7 * static_cast<double>(limit);
    if (static_cast<double>(fraction) + static_cast<double>(add) * (static_cast<double>(limit) + 1) < 1.0 - margin) {
        return limit;
    }
    for (int calls = 0; calls < limit; ++calls) {
        if (fraction + add > 1.0f) {
            return calls;
        }
        fraction = fraction + add;
        if (IsFull(fraction)) {
            return calls;
        }
    }
    return limit;
}

void Filler::SkipIncrements(float Amount, int count) {
    assert(!slowFill && "SkipIncrements: only a bar that fills at once can be jumped");
    if (SuperFilled) {
        float pending = AnimatedFillRemaining;
        for (int i = 0; i < count && pending < 1.0f; ++i) {
            pending = pending + IncrementFillPercentage * Amount;
            if (pending >= 1.0f) {
                pending = 1.0f;
            }
        }
        AnimatedFillRemaining = pending;
        NoteFrameWork();
        return;
    }
    const float add = AnimatedFillRemaining + IncrementFillPercentage * Amount;
    float fraction = fill();
    for (int i = 0; i < count; ++i) {
        fraction = fraction + add;
    }
    SetFill(fraction);
    if (count > 0) {
        NoteSkippedIncrements(IncrementFillPercentage * Amount, count);
    }
}

void Filler::NoteSkippedIncrements(float added, int count) {
    // The skipped calls were one a step, the stretch's latest; an earlier part of the same stretch
    // may have been noted up to its end already.
    const std::uint64_t last = scene().fixedStepCount();
    const std::uint64_t first = last - static_cast<std::uint64_t>(count) + 1;
    const bool onRun = steppedAt_ + 1 >= first && added == perStep_;
    stepsInRow_ = onRun ? stepsInRow_ + count : count;
    steppedAt_ = last;
    perStep_ = added;
}

void Filler::SetPercentage(float percentage) {
    SetFill(std::clamp(percentage, 0.0f, 100.0f) / 100.0f);
    if (IsFull(fill())) {
        Announce();
    }
}

void Filler::Clear() {
    clearedAt_ = scene().fixedStepCount();
    if (!SuperFilled) {
        SetFill(0);
    }
    AnimatedFillRemaining = 0;
    NoteFrameWork();
}

void Filler::GoesOn() {
    if (clearedAt_ == steppedAt_) {
        clearedAt_ = NOT_CLEARED;
    }
}

void Filler::Decrement() {
    AnimatedFillRemaining -= IncrementFillPercentage;
    NoteFrameWork();
}

void Filler::SuperCharge() {
    if (SlidingArrow) {
        SlidingArrow->SetActive(true);
    }
    SuperFilled = true;
    SetFill(1);
    NoteFrameWork();
}

void Filler::DeCharge() {
    if (SlidingArrow) {
        SlidingArrow->SetActive(false);
    }
    SuperFilled = false;
    NoteFrameWork();
}

void Filler::Hide() { gameObject().SetActive(false); }

void Filler::Show() { gameObject().SetActive(true); }

void Filler::staticUpdate(Scene& scene) {
    SharedArrow& arrow = Arrow(scene);
    arrow.position.x += 1;
    if (arrow.position.x >= arrow.startX + FULL_SLIDER_SIZE) {
        arrow.position.x = arrow.startX;
    }
}

void Filler::Start() {
    if (SlidingArrow) {
        Arrow(scene()) = {SlidingArrow->localPosition().x, SlidingArrow->localPosition()};
    }
    // A bar that nothing has filled yet has only its rate to tell, as after any other change.
    NoteFrameWork();
}

void Filler::Update() {
    if (Fill) {
        Fill->SetScaleRateX(SteadyRate());
    }
    if (SuperFilled) {
        if (SlidingArrow) {
            SlidingArrow->SetLocalPosition(Arrow(scene()).position);
        }
        if (IsFull(AnimatedFillRemaining)) {
            Announce();
        }
        return;
    }
    if (AnimatedFillRemaining > 0) {
        const float step = slowFill ? std::min(FillSpeed, AnimatedFillRemaining) : AnimatedFillRemaining;
        SetFill(fill() + step);
        AnimatedFillRemaining -= step;
        NoteFrameWork();
        if (IsFull(fill())) {
            Announce();
        }
    }
}
