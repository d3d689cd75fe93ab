/*
 * Plays the gift popup as two routines: the box falling in and, after Open, the flash, the prize,
 * its banner and the badge. Start records the resting positions before it moves anything, and the
 * routines steer back to them. AnimationOpen keeps its stage in the routine and hands it by
 * reference to helpers, which either wait in that stage or move on to the next. The animated and
 * the plain path both end in Finish, which shows the continue button, and Continue undoes the
 * muting done by Start.
 */
#include "gifts/GiftUnboxing.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "gifts/EventMgr.h"
#include "inventory/Shown.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "shell/SettingsMgr.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>

namespace {

constexpr float TITLE_LIFT = 200;
constexpr float OPEN_DROP = 400;
constexpr float BOX_LIFT = 800;
// The box and the banner come to rest in this many steps.
constexpr float MOVE_STEPS = 15;
constexpr float BOX_STEP_SECONDS = 0.01f;
constexpr float BOX_SETTLE_SECONDS = 0.02f;
// From 0 to full white takes about 40 steps (1 / 0.025), or some 3.2 s.
constexpr float FLASH_STEP_SECONDS = 0.08f;
constexpr float FLASH_STEP = 0.025f;
constexpr float TITLE_DELAY_SECONDS = 2;
constexpr float TITLE_STEP_SECONDS = 0.04f;
constexpr float FLASH_CLEAR_STEP = 0.1f;
constexpr float BADGE_STEP_SECONDS = 0.05f;
// The badge grows by 0.2 at a time to 1.2, the first size not below 1.15, then shrinks to 1.05 and
// 0.9, the first size not above 1.
constexpr float BADGE_GROW = 0.2f;
constexpr float BADGE_GROW_UNTIL = 1.15f;
constexpr float BADGE_SHRINK = 0.15f;
constexpr float BADGE_REST = 1;

} // namespace

void GiftUnboxing::Init(Task* giftTask, bool isDuplicate, GIFT_TYPE isHourly, int coinAmount, int gemAmount) {
    giftItem = giftTask;
    duplicate = isDuplicate;
    type = isHourly;
    coinsGained = coinAmount;
    gemsGained = gemAmount;
}

// ---- helpers ----

float GiftUnboxing::Y(const GameObject* object) { return object ? object->localPosition().y : 0; }

void GiftUnboxing::LowerBy(GameObject* object, float step) {
    if (object) {
        Vec3 position = object->localPosition();
        position.y -= step;
        object->SetLocalPosition(position);
    }
}

void GiftUnboxing::PlaceAt(GameObject* object, const Vec3& position) {
    if (object) {
        object->SetLocalPosition(position);
    }
}

bool GiftUnboxing::Animated() const { return SettingsMgr::Instance().Giftanimated; }

void GiftUnboxing::SetFade(float alpha) {
    if (WhiteFade) {
        WhiteFade->SetColor({1, 1, 1, alpha});
    }
}

void GiftUnboxing::SetBadgeScale(float scale) {
    if (LvlUp) {
        LvlUp->SetLocalScale({scale, scale, 1});
    }
}

float GiftUnboxing::BadgeScale() const { return LvlUp ? LvlUp->localScale().x : BADGE_REST; }

// ---- start and the box-in ----

void GiftUnboxing::Start() {
    // A missing object is recorded as resting at the origin, which agrees with the 0 that Y gives
    // for it, so its move counts as done at once.
    const auto rest = [](const GameObject* object) {
        Vec3 position = object ? object->localPosition() : Vec3{};
        position.z = 0;
        return position;
    };
    OpenIn = rest(OpenBtn);
    TitleIn = rest(TitleBox);
    BoxIn = rest(FullBox);
    // A negative step lifts: the banner and the box start above their resting places and the
    // button below its own. This has to follow the three records above, or the lifted positions
    // would be taken as the resting ones.
    LowerBy(TitleBox, -TITLE_LIFT);
    LowerBy(OpenBtn, OPEN_DROP);
    LowerBy(FullBox, -BOX_LIFT);
    SetShown(LvlUp, false);
    SetShown(TitleBox, false);
    SetShown(FullBox, true);
    TakeBoxLooks();
    SetShown(Item ? &Item->gameObject() : nullptr, false);
    SetShown(BoxBack, false);
    SetShown(BoxFront, false);
    SetShown(ContinueBtn, false);
    StartAnimation(AnimationBoxIn());
    SFX = std::make_unique<AudioSource>(scene(), AudioSource::Kind::Effects);
    SFX->SetVolume(SettingsMgr::Instance().SFXvolume);
    GameMgr& shell = GameMgr::Instance();
    shell.MuteMusic();
    shell.PlaySFX(fall, 0);
}

void GiftUnboxing::TakeBoxLooks() {
    std::string front = GiftFront;
    std::string back = GiftBack;
    std::string full = GiftFull;
    if (type == HOURLY) {
        front = HourlyFront;
        back = HourlyBack;
        full = HourlyFull;
    } else if (type == EVENT) {
        // An event box with no event running keeps the gift box's looks.
        if (const EventSO* event = EventMgr::Instance().currEvent) {
            front = event->GiftFrontImage;
            back = event->GiftBackImage;
            full = event->GiftImage;
        }
    }
    for (auto [image, picture] : {std::pair{GiftFrontImage, &front}, std::pair{GiftBackImage, &back},
                                  std::pair{GiftFullImage, &full}}) {
        if (image) {
            image->SetPicture(*picture);
        }
    }
}

Routine GiftUnboxing::AnimationBoxIn() {
    return [this, started = false, openStep = 0.0f, boxStep = 0.0f]() mutable -> Wait {
        if (!started) {
            started = true;
            SetShown(OpenBtn, true);
            SetShown(FullBox, true);
            if (!Animated()) {
                PlaceAt(FullBox, BoxIn);
                PlaceAt(OpenBtn, OpenIn);
                return Wait::Finished();
            }
            // The steps come from the distance still to go: 800 / 15, about 53.3 down per step,
            // for the box, and -400 / 15, about -26.7, for the button.
            openStep = (Y(OpenBtn) - OpenIn.y) / MOVE_STEPS;
            boxStep = (Y(FullBox) - BoxIn.y) / MOVE_STEPS;
        } else if (Y(FullBox) > BoxIn.y) {
            // The button's step is negative: it rises while the box falls.
            LowerBy(OpenBtn, openStep);
            LowerBy(FullBox, boxStep);
        } else {
            // The sum of the rounded steps may miss the resting place by a little, so both are set
            // there exactly. The box alone decides when the fall is over.
            PlaceAt(FullBox, BoxIn);
            PlaceAt(OpenBtn, OpenIn);
            return Wait::Finished();
        }
        return Wait::For(Y(FullBox) > BoxIn.y ? BOX_STEP_SECONDS : BOX_SETTLE_SECONDS);
    };
}

// ---- opening ----

void GiftUnboxing::Open() {
    // Hidden at once, so that a second tap finds no button to start another opening.
    SetShown(OpenBtn, false);
    StartAnimation(AnimationOpen());
}

Routine GiftUnboxing::AnimationOpen() {
    return [this, stage = Stage::Flash]() mutable -> Wait {
        switch (stage) {
        case Stage::Flash:
            fade_ = 0;
            SetFade(fade_);
            if (Animated()) {
                GameMgr::Instance().PlaySFX(Opening, 0);
                stage = Stage::Fading;
                return Wait::For(FLASH_STEP_SECONDS);
            }
            // Without animation everything comes in this one step: the badge appears at full size,
            // and Finish brings down the banner that Reveal shows still lifted.
            Reveal();
            GameMgr::Instance().PlaySFX(Show, 0);
            if (duplicate) {
                SetShown(LvlUp, true);
                SetBadgeScale(BADGE_REST);
            }
            return Finish();
        case Stage::Fading:
            fade_ += FLASH_STEP;
            SetFade(fade_);
            if (fade_ < 1) {
                return Wait::For(FLASH_STEP_SECONDS);
            }
            // The box is swapped for the prize while the flash is at full white, which then stays
            // for 2 s.
            Reveal();
            stage = Stage::TitleDelay;
            return Wait::For(TITLE_DELAY_SECONDS);
        case Stage::TitleDelay:
            return BeginTitle(stage);
        case Stage::TitleIn:
            return MoveTitle(stage);
        case Stage::BadgeGrow:
            return GrowBadge(stage);
        case Stage::BadgeShrink:
            return ShrinkBadge();
        }
        return Finish();
    };
}

std::string GiftUnboxing::PrizeTitle() const {
    if (type != HOURLY) {
        return giftItem ? giftItem->taskData->Name : "";
    }
    // Gems win over coins: 5 gems and 300 coins read as gems. Reveal picks its picture by the same
    // rule, so the two have to change together.
    if (gemsGained > 1) {
        return FinanceMgr::GetCurrencyString(static_cast<float>(gemsGained)) + " Gems";
    }
    if (gemsGained == 1) {
        return FinanceMgr::GetCurrencyString(1) + " Gem";
    }
    return FinanceMgr::GetCurrencyString(static_cast<float>(coinsGained)) + " Coins";
}

void GiftUnboxing::Reveal() {
    SetShown(OpenBtn, false);
    SetShown(FullBox, false);
    SetShown(BoxBack, true);
    SetShown(BoxFront, true);
    if (Title) {
        Title->SetText(PrizeTitle());
    }
    if (Item) {
        SetShown(&Item->gameObject(), true);
        if (type != HOURLY) {
            Item->SetPicture(giftItem ? giftItem->taskData->MainPic : "");
        } else {
            Item->SetPicture(gemsGained >= 1 ? Gem : Coin);
        }
    }
    // The banner shows still lifted; it moves in after the flash.
    SetShown(TitleBox, true);
}

Wait GiftUnboxing::BeginTitle(Stage& stage) {
    GameMgr::Instance().PlaySFX(Show, 0);
    titleStep_ = (Y(TitleBox) - TitleIn.y) / MOVE_STEPS;
    stage = Stage::TitleIn;
    // A banner already at rest has nothing to move and goes on to the badge in this same call.
    return Y(TitleBox) > TitleIn.y ? Wait::For(TITLE_STEP_SECONDS) : BeginBadge(stage);
}

Wait GiftUnboxing::MoveTitle(Stage& stage) {
    LowerBy(TitleBox, titleStep_);
    // The flash clears over the first steps of the banner's way in.
    fade_ = std::max(fade_ - FLASH_CLEAR_STEP, 0.0f);
    SetFade(fade_);
    return Y(TitleBox) > TitleIn.y ? Wait::For(TITLE_STEP_SECONDS) : BeginBadge(stage);
}

Wait GiftUnboxing::BeginBadge(Stage& stage) {
    if (!duplicate) {
        return Finish();
    }
    SetShown(LvlUp, true);
    SetBadgeScale(0);
    stage = Stage::BadgeGrow;
    // The first growth belongs to this same step, so no wait passes with the badge at 0.
    return GrowBadge(stage);
}

Wait GiftUnboxing::GrowBadge(Stage& stage) {
    // The size is read back from the badge itself, whose scale carries the progress from one wait
    // to the next.
    if (BadgeScale() < BADGE_GROW_UNTIL) {
        SetBadgeScale(BadgeScale() + BADGE_GROW);
        return Wait::For(BADGE_STEP_SECONDS);
    }
    stage = Stage::BadgeShrink;
    return ShrinkBadge();
}

Wait GiftUnboxing::ShrinkBadge() {
    if (BadgeScale() > BADGE_REST) {
        SetBadgeScale(BadgeScale() - BADGE_SHRINK);
        return Wait::For(BADGE_STEP_SECONDS);
    }
    return Finish();
}

Wait GiftUnboxing::Finish() {
    // On the plain path this is the banner's only move; after the animation it takes away the
    // rounding left by the steps.
    PlaceAt(TitleBox, TitleIn);
    SetShown(ContinueBtn, true);
    return Wait::Finished();
}

// ---- closing ----

void GiftUnboxing::Continue() {
    GameMgr::Instance().UnmuteMusic();
    scene().Destroy(gameObject());
}
