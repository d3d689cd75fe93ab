/*
 * Draws recipes for the eight slots, turns the wheel in timed steps, reads the winner from the
 * angle where it stops, and grants the boost. Spin and ReSpin draw a rotation and start the
 * routine from Animate, which does the turning and calls ReadResult. The flags isSpinnable,
 * hasSpun and isRespin decide which button is accepted: Spin first, then Apply or one ReSpin.
 * Apply alone grants and closes, whether the player or the respin's routine calls it.
 */
#include "boosts/BoostSpinWheel.h"

#include "boosts/BoosterMgr.h"
#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/view/Image.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "shell/SettingsMgr.h"

#include <cassert>
#include <cmath>

namespace {

constexpr float STEP_SECONDS = 0.1f;
constexpr float RESPIN_APPLY_SECONDS = 3;
// The speed-up ends at the first speed not below this. Growing by a third per step from 1, that is
// about 31.6 degrees after 12 steps, the speed the cruise then keeps.
constexpr float CRUISE_SPEED = 30;
constexpr float STOP_SPEED = 0.5f;
constexpr float BUTTONS_SPEED = 40;
// The button row is in view once it has come down to this height.
constexpr float BUTTONS_SHOWN_Y = -130;
constexpr Vec3 UNIT_SCALE{1, 1, 1};

// The list must not be empty. Range leaves out its upper bound, so the index runs from 0 to size -
// 1.
Task* Draw(RandomSource& random, const std::vector<Task*>& list) {
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

} // namespace

// ---- the slots ----

std::array<Task*, BoostSpinWheel::SLOTS> BoostSpinWheel::FillSlots(RandomSource& random,
                                                                   const std::vector<Task*>& regular,
                                                                   const std::vector<Task*>& gifts,
                                                                   const std::vector<Task*>& events) {
    std::array<Task*, SLOTS> slots{};
    const int giftCount = static_cast<int>(gifts.size());
    const int eventCount = static_cast<int>(events.size());
    int k = 0;
    // s counts gift and event slots together and r is the current pass, so s < r allows one of
    // them in pass 1: after a gift there, s is 1 and the event is refused. A pass that places none
    // leaves room for two in a later one.
    int s = 0;
    int r = 1;
    while (k < SLOTS) {
        if (!regular.empty()) {
            slots[static_cast<std::size_t>(k)] = Draw(random, regular);
        }
        // With k at 7 this is 8, past the array, so both placements below test n first.
        int n = k + 1;
        const int x = random.Range(0, 4);
        if (n <= 7 && x == 0 && giftCount >= 1 && s < r && s < giftCount) {
            slots[static_cast<std::size_t>(n)] = Draw(random, gifts);
            n = k + 2;
            s += 1;
        }
        // This draw is made whether or not an event slot can be placed.
        const int y = random.Range(0, 4);
        if (n <= 7 && y == 0 && eventCount >= 1 && s < r && s < eventCount) {
            slots[static_cast<std::size_t>(n)] = Draw(random, events);
            n += 1;
            s += 1;
        }
        r += 1;
        k = n;
    }
    return slots;
}

void BoostSpinWheel::Start() {
    assert(spinwheel && BottomButtons && "BoostSpinWheel: its template wires the wheel and the button row");
    origin = gameObject().localEulerAngles();
    originButtonPos = BottomButtons->localPosition();
    isSpinnable = true;
    hasSpun = false;
    const TaskMgr& book = TaskMgr::Instance();
    tasksOptions = FillSlots(services().random, book.GetListOfTasksUnlocked(), book.GetListOfGiftTasksUnlocked(),
                             book.GetListOfEventTasksUnlocked());
    ShowSlotPictures();
    spinwheel->SetLocalEulerAngles(origin);
    BottomButtons->SetLocalPosition(originButtonPos);
    // Out of view the row is also out of reach, so no key reaches its buttons before a spin ends.
    BottomButtons->SetActive(false);
}

// Also undoes the enlarged winner from ReadResult, which is why ReSpin calls it although the
// recipes stay the same.
void BoostSpinWheel::ShowSlotPictures() {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (Image* icon = icons[i]) {
            icon->SetPicture(tasksOptions[i] ? tasksOptions[i]->taskData->MainPic : "");
            icon->gameObject().SetLocalScale(UNIT_SCALE);
        }
    }
}

// ---- the player's buttons ----

void BoostSpinWheel::Spin() {
    // Before its first update the popup has not filled its slots.
    if (!started() || !isSpinnable) {
        return;
    }
    GameMgr::Instance().MuteMusic();
    isSpinnable = false;
    rotationLeft = static_cast<float>(services().random.Range(10, 19) * 45 + 50);
    StartAnimation(Animate());
}

void BoostSpinWheel::ReSpin() {
    if (!hasSpun || isRespin) {
        return;
    }
    hasSpun = false;
    // The first spin's routine may still be sliding the buttons in.
    StopAllRoutines();
    BottomButtons->SetLocalPosition(originButtonPos);
    BottomButtons->SetActive(false);
    isRespin = true;
    // The wheel is not set back, so the respin goes on from where the first spin stopped. The
    // factor is 9 to 14, which gives 455 to 680 degrees.
    rotationLeft = static_cast<float>(services().random.Range(9, 15) * 45 + 50);
    ShowSlotPictures();
    StartAnimation(Animate());
}

void BoostSpinWheel::Apply() {
    if (!hasSpun) {
        return;
    }
    // Cleared before granting, so a further call finds nothing to apply and one result gives one
    // boost.
    hasSpun = false;
    // A winning slot without a recipe grants nothing, and so starts no wait either.
    if (unsetCoffeeID >= 0) {
        TaskMgr::Instance().ApplyBoostBySortID(unsetCoffeeID);
        StatsManager::Instance().IncreaseBoostsUsed(StatsManager::BOOST_WHEEL);
        BoosterMgr::Instance().StartWheelWait();
    }
    isRespin = false;
    GameMgr::Instance().UnmuteMusic();
    InventoryMgr& inventory = InventoryMgr::Instance();
    const bool hourlyAvailable = inventory.HourlyAvailable && inventory.HourlyAvailable->activeSelf();
    if (!hourlyAvailable && inventory.GiftNotifRedDot) {
        inventory.GiftNotifRedDot->SetActive(false);
    }
    scene().Destroy(gameObject());
}

// ---- the spin ----

void BoostSpinWheel::Turn(float degrees) { spinwheel->Rotate(spinVec, -degrees); }

int BoostSpinWheel::WholeDegrees(float rotation) {
    // The remainder of an infinite turn is NaN, and converting NaN to int is undefined, so such a
    // turn reads as 0.
    if (!std::isfinite(rotation)) {
        return 0;
    }
    // The remainder keeps the sign of the turn: -626.7 gives -266.7, and adding 360 makes it 93.3,
    // read as 93.
    float turned = std::fmod(rotation, 360.0f);
    if (turned < 0) {
        turned += 360.0f;
    }
    // A turn a hair below a whole number of rounds can come out as 360 exactly.
    return static_cast<int>(turned) % 360;
}

int BoostSpinWheel::SlotAt(int b) {
    for (int i = 0; i < SLOTS; ++i) {
        // Each slot owns 45 whole degrees, from 45 x i - 31 to 45 x i + 13: a turn of 93 lies in
        // 59 to 103, slot 2.
        if (45 * i - 32 < b && b <= 45 * i + 13) {
            return i;
        }
    }
    // Turns of 329 to 359 match no range above; they are slot 0's part below zero, -31 to -1,
    // after wrapping.
    return 0;
}

void BoostSpinWheel::ReadResult() {
    GameMgr::Instance().PlaySFX(Show, 0);
    const auto slot = static_cast<std::size_t>(SlotAt(WholeDegrees(spinwheel->localEulerAngles().z)));
    if (icons[slot]) {
        icons[slot]->gameObject().SetLocalScale(wheelScale);
    }
    unsetCoffeeID = tasksOptions[slot] ? tasksOptions[slot]->taskData->SortID : -1;
    hasSpun = true;
}

// The returned function keeps phase, angle and speed between calls. A break leaves only the
// switch, so the next phase runs in the same call; a return ends the step until its wait is over.
Routine BoostSpinWheel::Animate() {
    enum class Phase { Begin, SpeedUp, Cruise, SlowDown, Result, Buttons, AutoApply };
    return [this, phase = Phase::Begin, angle = 0.0f, speed = 1.0f]() mutable -> Wait {
        for (;;) {
            switch (phase) {
            case Phase::Begin:
                GameMgr::Instance().PlaySFX(Opening, 0);
                angle = 0;
                speed = 1;
                if (!SettingsMgr::Instance().SpinAnimated) {
                    // This turns exactly the drawn rotation, without the slow-down's extra
                    // degrees, so the same draw can stop elsewhere than when animated.
                    Turn(rotationLeft);
                    phase = Phase::Result;
                } else {
                    phase = Phase::SpeedUp;
                }
                break;
            case Phase::SpeedUp:
                if (speed < CRUISE_SPEED) {
                    angle = speed;
                    Turn(angle);
                    rotationLeft -= angle;
                    speed += speed / 3;
                    return Wait::For(STEP_SECONDS);
                }
                phase = Phase::Cruise;
                break;
            case Phase::Cruise:
                if (rotationLeft > 5) {
                    angle = speed;
                    Turn(angle);
                    rotationLeft -= angle;
                    return Wait::For(STEP_SECONDS);
                }
                phase = Phase::SlowDown;
                break;
            case Phase::SlowDown:
                // These steps add about 125 degrees beyond the drawn rotation and leave
                // rotationLeft negative. A draw of 500 turns about 92 in the speed-up, 410 in 13
                // cruise steps and 125 here, 627 in all.
                if (speed > STOP_SPEED) {
                    angle = speed;
                    Turn(angle);
                    rotationLeft -= angle;
                    speed -= speed * 0.25f;
                    return Wait::For(STEP_SECONDS);
                }
                phase = Phase::Result;
                break;
            case Phase::Result:
                ReadResult();
                if (isRespin) {
                    phase = Phase::AutoApply;
                    return Wait::For(RESPIN_APPLY_SECONDS);
                }
                speed = BUTTONS_SPEED;
                BottomButtons->SetActive(true);
                phase = Phase::Buttons;
                break;
            case Phase::Buttons: {
                Vec3 position = BottomButtons->localPosition();
                if (position.y <= BUTTONS_SHOWN_Y) {
                    return Wait::Finished();
                }
                const float v = speed;
                if (v > 1) {
                    // The pace loses a fifth per step but stops falling once it is 1 or less, so
                    // the row cannot stall above its target. From height 0 it passes -40, -72,
                    // -97.6 and -118.1, and ends near -134.5.
                    speed = v - v / 5;
                }
                position.y -= v;
                BottomButtons->SetLocalPosition(position);
                return Wait::For(STEP_SECONDS);
            }
            case Phase::AutoApply:
                // Apply destroys the popup's object, so no member is touched after it.
                Apply();
                return Wait::Finished();
            }
        }
    };
}
