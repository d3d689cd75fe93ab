// The hourly gift: its timer, countdown, claim and grant.
#include "inventory/InventoryMgr.h"

#include "boosts/BoosterMgr.h"
#include "frame/core/FixedStepClock.h"
#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/LocalClock.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "gifts/GiftUnboxing.h"
#include "inventory/Shown.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const std::string HOURLY_KEY = "TimeOfLastHourlyTicks";
// The minute stamp's key: a bakery that has one has been played before.
const std::string STAMP_KEY = "timeTick";
constexpr Tick NEVER = -1;
constexpr float INTERVAL_SECONDS = 600;

// now - since, saturating: any saved moment, however far back, is simply long ago.
Tick Elapsed(Tick now, Tick since) {
    Tick elapsed = 0;
    return __builtin_sub_overflow(now, since, &elapsed) ? std::numeric_limits<Tick>::max() : elapsed;
}

// A draw from min up to but excluding max, with bounds that may exceed an int brought into range.
int DrawBetween(RandomSource& random, std::int64_t min, std::int64_t max) {
    constexpr std::int64_t top = std::numeric_limits<int>::max();
    return random.Range(static_cast<int>(std::min(min, top)), static_cast<int>(std::min(max, top)));
}

} // namespace

void InventoryMgr::LoadHourly() {
    const KeyValueStore& store = services().store;
    if (store.HasKey(HOURLY_KEY)) {
        // Text that is not a tick count is logged by the store and leaves the gift ready.
        TimeOfLastHourlyTicks = store.GetTicks(HOURLY_KEY).value_or(NEVER);
    }
    ShowHourlyReady(false);
}

void InventoryMgr::SaveHourly() { services().store.SetTicks(HOURLY_KEY, TimeOfLastHourlyTicks); }

bool InventoryMgr::PredatesFirstClaim() {
    // Runs every step: which keys exist changes only when the store's keys do.
    const KeyValueStore& store = services().store;
    if (store.keysVersion() != keysLookedAt_) {
        keysLookedAt_ = store.keysVersion();
        predatesFirstClaim_ = !store.HasKey(HOURLY_KEY) && store.HasKey(STAMP_KEY);
    }
    return predatesFirstClaim_;
}

void InventoryMgr::ResetHourlyClaim(Tick now) {
    if (TimeOfLastHourlyTicks == NEVER && PredatesFirstClaim()) {
        // A bakery that existed before its first claim: the gift stays ready.
        TimeOfLastHourlyTicks = now - HOURLY_INTERVAL;
        SaveHourly();
    } else if (TimeOfLastHourlyTicks > now) {
        // The device clock was set back: a fresh wait from now keeps the countdown within 10 minutes.
        TimeOfLastHourlyTicks = now;
        SaveHourly();
    }
}

void InventoryMgr::ShowHourlyReady(bool ready) {
    SetShown(HourlyWaiting, !ready);
    SetShown(HourlyAvailable, ready);
}

std::string InventoryMgr::HourlyCountdownText(Tick elapsed) {
    const float elapsedSeconds = static_cast<float>(elapsed) / static_cast<float>(SECOND_TICKS);
    const int seconds = static_cast<int>(std::trunc(INTERVAL_SECONDS - elapsedSeconds)) % 60;
    const std::int64_t minutes = 10 - WholeMinutes(elapsed) - 1;
    if (minutes < 1) {
        return std::to_string(seconds) + "s";
    }
    return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
}

void InventoryMgr::FixedUpdate() {
    const Tick now = services().clock.LocalNow();
    ResetHourlyClaim(now);
    const Tick elapsed = Elapsed(now, TimeOfLastHourlyTicks);
    if (TimeOfLastHourlyTicks == NEVER || elapsed >= HOURLY_INTERVAL) {
        // Only a claim (or the boost wheel) takes the dot away again.
        SetShown(GiftNotifRedDot, true);
        ShowHourlyReady(true);
        return;
    }
    ShowHourlyReady(false);
    if (HourlyTimeText) {
        HourlyTimeText->SetText(HourlyCountdownText(elapsed));
    }
    if (HourlyTimeBar) {
        const float elapsedSeconds = static_cast<float>(elapsed) / static_cast<float>(SECOND_TICKS);
        HourlyTimeBar->SetPercentage(elapsedSeconds / INTERVAL_SECONDS * 100);
    }
}

int InventoryMgr::StepsBeforeShown(int limit) const {
    if (!HourlyWaiting || !HourlyWaiting->activeSelf()) {
        return limit;
    }
    const Tick elapsed = Elapsed(services().clock.LocalNow(), TimeOfLastHourlyTicks);
    if (TimeOfLastHourlyTicks == NEVER || elapsed >= HOURLY_INTERVAL) {
        return 0;
    }
    // Away from the pantry only the red dot of a ready gift shows.
    static_assert(HOURLY_INTERVAL % SECOND_TICKS == 0, "the countdown ends on a whole second");
    const bool onView = GameMgr::Instance().InView(GameMgr::INVENTORY_POS);
    return FixedStepClock::StepsBeforeCountdownShown(HOURLY_INTERVAL - elapsed, onView, limit);
}

void InventoryMgr::ClaimHourlyVideoReward() {
    // Once the store has been sold, a ready free spin on the boost wheel keeps the dot up for itself.
    const bool wheelWantsDot = BoosterMgr::Instance().nextCoffeeTime == 0 && GameMgr::Instance().TimesPrestiged > 0;
    if (!wheelWantsDot) {
        SetShown(GiftNotifRedDot, false);
    }
    GiftVideoWatched();
}

bool InventoryMgr::GiftBoxOpen() const {
    if (!GiftCanvas) {
        return false;
    }
    const auto& boxes = GiftCanvas->children();
    return std::any_of(boxes.begin(), boxes.end(), [](const GameObject* box) { return !box->destroyPending(); });
}

void InventoryMgr::GiftVideoWatched() {
    if (GiftBoxOpen()) {
        return;
    }
    TimeOfLastHourlyTicks = services().clock.LocalNow();
    SaveHourly();
    RandomSource& random = services().random;
    const int roll = random.Range(1, 100);
    const std::int64_t levels = TaskMgr::Instance().GetTotalLevels();
    const std::int64_t prestiges = GameMgr::Instance().TimesPrestiged;
    int coins = 0;
    int gems = 0;
    if (roll <= 50 && StatsManager::Instance().GetHourlyVideosWatched() > 0) {
        const std::int64_t scale = levels * (prestiges + 1);
        coins = DrawBetween(random, scale * 2 + 2, scale * 5 + 5);
        FinanceMgr::Instance().AddCoins(static_cast<float>(coins), true);
    } else {
        gems = DrawBetween(random, 1, prestiges + 5);
        FinanceMgr::Instance().AddGems(gems, true);
    }
    if (HourlyGiftShowcase) {
        GameObject& popup = scene().Instantiate(HourlyGiftShowcase, GiftCanvas);
        if (GiftUnboxing* box = popup.GetBehaviour<GiftUnboxing>()) {
            box->Init(nullptr, false, HOURLY, coins, gems);
        }
    }
    StatsManager::Instance().IncreaseHourlyVideosWatched();
}
