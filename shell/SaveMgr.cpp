#include "shell/SaveMgr.h"

#include "frame/store/KeyValueStore.h"
#include "frame/store/SavedReader.h"
#include "frame/services/LocalClock.h"
#include "frame/core/Log.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "shell/DateHeader.h"
#include "shell/GameMgr.h"
#include "shell/InvariantNumber.h"
#include "shell/NetworkMgr.h"
#include "shell/NotificationManager.h"
#include "frame/core/WholeNumber.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <memory>

namespace {

constexpr float FIRST_STAMP_DELAY = 1;
constexpr float STAMP_PERIOD = 60;

// One trusted-time answer moves the clock forward by at most this much: an answer far in the
// future (a server's clock off by years) cannot carry the stamp there in one step.
constexpr Tick MAX_CLOCK_STEP = 366 * 24 * 60 * MINUTE_TICKS;
// The minute stamp runs up to a minute ahead of trusted time per run; an answer this much
// earlier than the stamp is not that.
constexpr Tick EARLIER_MARGIN = 10 * MINUTE_TICKS;
// So many answers in a row that much earlier than the stamp move the clock back to trusted
// time: the stamp had run ahead of it (an earlier answer from the future), and would otherwise
// hold every later return at nothing for good.
constexpr int EARLIER_ANSWERS_TO_REANCHOR = 2;

// The time keeper's saved keys and the ranges they are read in. A return is never longer than
// the punch clock's longest cap.
// A stamp outside every date is taken as tick 0: the time away is then capped.
constexpr std::array<SavedRange, 4> TIME_RANGES{{
    {"timeTick", 0, 3155378975999999999.0, OutOfRange::Default}, // up to the last tick of 9999
    {"OfflineCoins", 0, std::numeric_limits<float>::max()},
    {"OfflinetimeDiff", 0, (GameMgr::MAX_PUNCH_CLOCK_LVL + 7) * 60},
    {"LastVersionSaved", 0, std::numeric_limits<float>::max()},
}};

template <std::size_t N> consteval const SavedRange& R(const char (&field)[N]) { return RangeOf(TIME_RANGES, field); }

// A header text as it may appear in a log line: short, one line.
std::string ForLog(const std::string& text) {
    std::string shown = text.substr(0, 64);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }, '?');
    return shown;
}

} // namespace

// ---- start-up and the version gate ----

void SaveMgr::Start() {
    scene().DontDestroyOnLoad(gameObject());
    ComeUp();
}

void SaveMgr::Update() {
    if (scene().loadCount() != seenLoad_) {
        ComeUp();
    }
}

void SaveMgr::ComeUp() {
    seenLoad_ = scene().loadCount();
    LoadingScreenInstance = Open(LoadingScreen);
    if (versionChecked) {
        CheckTime();
        // Deleting all data stops the stamp before the reload; a sale of the store leaves it on.
        if (!stampsRunning_) {
            StartTimeStamps();
        }
        return;
    }
    firstStamp = true;
    AwaitConfiguration();
}

void SaveMgr::AwaitConfiguration() {
    auto origin = std::make_shared<std::optional<ConfigOrigin>>();
    services().config.Fetch([origin](ConfigOrigin answer) { *origin = answer; });
    // The answer may arrive from the frame loop, outside any scene: it is taken up here, inside.
    StartRoutine([this, origin]() -> Wait {
        if (!origin->has_value()) {
            return Wait::NextFrame();
        }
        SettingRetrieved(**origin);
        return Wait::Finished();
    });
}

void SaveMgr::SettingRetrieved(ConfigOrigin response) {
    if (versionChecked) {
        return;
    }
    if (response != ConfigOrigin::Remote) {
        // Cached or default values never open the gate. Without a word the overlay would stay up
        // for the whole run, even with trusted time at hand: the player may retry or go on.
        GameMgr::Instance().ShowNetErrorPopup();
        return;
    }
    const float published = services().config.GetFloat("AndroidVersion");
    const float installed = VersionNumber(appVersion);
    if (published > installed) {
        newerVersionPublished_ = true;
        Open(NewVersionPopup);
        return;
    }
    versionChecked = true;
    KeyValueStore& store = services().store;
    // What's new is for devices that already have progress, once per newer version.
    if (store.HasKey("timeTick") &&
        (!store.HasKey("LastVersionSaved") ||
         installed > SavedReader(store, services().log).Float("LastVersionSaved", R("LastVersionSaved"), 0))) {
        Open(WhatsNewPopupGO);
    }
    store.SetFloat("LastVersionSaved", installed);
    CheckTime();
    CancelTimeStamps();
    StartTimeStamps();
}

float SaveMgr::VersionNumber(const std::string& version) {
    const std::optional<double> number = ParseInvariantNumber(version);
    // A double past the float range has no float value; it compares as the float's infinity would.
    if (!number) {
        return 0;
    }
    if (std::fabs(*number) > std::numeric_limits<float>::max()) {
        const float infinity = std::numeric_limits<float>::infinity();
        return *number > 0 ? infinity : -infinity;
    }
    return static_cast<float>(*number);
}

GameObject* SaveMgr::Open(const Template& popup) {
    if (!popup) {
        return nullptr;
    }
    return &scene().Instantiate(popup, GameMgr::Instance().PopupLayer);
}

void SaveMgr::CloseLoadingScreen() {
    if (GameObject* overlay = LoadingScreenInstance.get()) {
        scene().Destroy(*overlay);
    }
    LoadingScreenInstance.reset();
}

// ---- time processing ----

void SaveMgr::RetryConnection() {
    if (!versionChecked && !newerVersionPublished_) {
        AwaitConfiguration();
        return;
    }
    CheckTime();
}

void SaveMgr::CheckTime() {
    NetworkMgr::Instance().GetTime([](const std::string& timeNow) { SaveMgr::Instance().ProcessTime(timeNow); });
}

void SaveMgr::ProcessTime(const std::string& timeNow) {
    if (!versionChecked) {
        return;
    }
    const std::optional<Tick> universal = DateHeader::ParseUtcTicks(timeNow);
    if (!universal) {
        services().log.Warning("Trusted time \"" + ForLog(timeNow) +
                               "\" is not an HTTP date; the time check is dropped");
        return;
    }
    const Tick now = *universal + services().clock.UtcOffset();
    Tick stamp = lastTicks;
    const std::optional<Tick> stored = StoredStamp();
    if (stored) {
        lastTicks = *stored;
        stamp = *stored;
    }
    CloseLoadingScreen();
    if (now - stamp >= MINUTE_TICKS) {
        OfferReturn(now, stamp);
    } else {
        OfferUnclaimedReturn();
    }
    AdvanceClock(now, !stored);
    EndProcessTime();
}

void SaveMgr::AdvanceClock(Tick now, bool firstStampEver) {
    if (lastTicks < now) {
        earlierAnswers_ = 0;
        lastTicks = firstStampEver || now - lastTicks <= MAX_CLOCK_STEP ? now : lastTicks + MAX_CLOCK_STEP;
        services().store.SetTicks("timeTick", lastTicks);
        return;
    }
    // A clock a little behind the stamp changes nothing; one far behind it, answer after answer,
    // is the truth.
    if (lastTicks - now <= EARLIER_MARGIN) {
        earlierAnswers_ = 0;
        return;
    }
    if (++earlierAnswers_ < EARLIER_ANSWERS_TO_REANCHOR) {
        return;
    }
    services().log.Warning("Trusted time keeps answering earlier than the game clock; the clock is set back to it");
    earlierAnswers_ = 0;
    lastTicks = now;
    services().store.SetTicks("timeTick", now);
}

std::optional<Tick> SaveMgr::StoredStamp() const {
    const KeyValueStore& store = services().store;
    if (store.GetString("timeTick").empty() || !store.GetTicks("timeTick")) {
        return std::nullopt;
    }
    return SavedReader(store, services().log).Ticks("timeTick", R("timeTick"), 0);
}

void SaveMgr::OfferReturn(Tick now, Tick stamp) {
    const std::int64_t cap = static_cast<std::int64_t>(GameMgr::Instance().PunchClockLVL) * 60 + 420;
    const std::int64_t minutes = std::min(cap, (now - stamp) / MINUTE_TICKS);
    const float coins = TaskMgr::Instance().ProcessTimeAway(minutes, stamp);
    // A short or fruitless absence is not offered; its production stands.
    if (minutes < 5 || coins < 1) {
        return;
    }
    OfflineCoins = coins;
    KeyValueStore& store = services().store;
    store.SetFloat("OfflineCoins", coins);
    store.SetInt("OfflinetimeDiff", static_cast<std::int32_t>(minutes));
    GameMgr::Instance().ShowOfflinePopup(static_cast<int>(minutes), coins);
}

void SaveMgr::OfferUnclaimedReturn() {
    const KeyValueStore& store = services().store;
    const SavedReader saved(store, services().log);
    const float unclaimed = saved.Float("OfflineCoins", R("OfflineCoins"), 0);
    if (unclaimed > 0) {
        OfflineCoins = unclaimed;
        GameMgr::Instance().ShowOfflinePopup(saved.Int("OfflinetimeDiff", R("OfflinetimeDiff")), unclaimed);
    }
}

void SaveMgr::ForgetOfflineReturn() {
    OfflineCoins = 0;
    services().store.SetFloat("OfflineCoins", 0);
}

void SaveMgr::EndProcessTime() {
    const FinanceMgr& wallet = FinanceMgr::Instance();
    services().random.InitState(
        SeedFrom(TaskMgr::Instance().GetTotalLevels(), wallet.GetGems(), wallet.GetCoins(), lastTicks));
}

std::uint32_t SaveMgr::SeedFrom(int totalLevels, std::int32_t gems, float coins, Tick clock) {
    // Unsigned arithmetic wraps exactly as 32-bit two's complement does, without overflow.
    const auto levels = static_cast<std::uint32_t>(totalLevels);
    const auto gemBalance = static_cast<std::uint32_t>(gems);
    const auto coinBalance = static_cast<std::uint32_t>(WholeNumber(coins));
    return levels * gemBalance * coinBalance * 100u + static_cast<std::uint32_t>(clock);
}

// ---- the minute stamp ----

void SaveMgr::StartTimeStamps() {
    InvokeRepeating([this] { HandleTimeStamps(); }, FIRST_STAMP_DELAY, STAMP_PERIOD);
    stampsRunning_ = true;
}

void SaveMgr::CancelTimeStamps() {
    CancelInvoke();
    stampsRunning_ = false;
}

void SaveMgr::HandleTimeStamps() {
    // The stamp counts running time from the stored value, not from a clock.
    if (const std::optional<Tick> stored = StoredStamp()) {
        lastTicks = *stored + MINUTE_TICKS;
        services().store.SetTicks("timeTick", lastTicks);
        if (!firstStamp) {
            StatsManager::Instance().IncreaseTimePlayedInMinutes(1);
            NotificationManager::Instance().ResetWorkersNotification();
        }
        firstStamp = false;
    }
    StatsManager::Instance().UpdateAwardsProgress();
}
