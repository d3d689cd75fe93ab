#include "shell/SaveMgr.h"

#include "frame/store/KeyValueStore.h"
#include "frame/services/LocalClock.h"
#include "frame/core/Log.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "progress/StatisticsSeam.h"
#include "recipebook/TaskMgr.h"
#include "shell/DateHeader.h"
#include "shell/GameMgr.h"
#include "shell/NetworkMgr.h"
#include "shell/ShellSeams.h"
#include "frame/core/WholeNumber.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace {

constexpr float FIRST_STAMP_DELAY = 1;
constexpr float STAMP_PERIOD = 60;

// Digits with at most one decimal point, an optional sign and exponent, nothing else.
bool IsDecimal(const std::string& text) {
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i += i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-') ? 2 : 1;
        const std::size_t exponent = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        digits = i > exponent;
    }
    return digits && i == text.size();
}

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
        (!store.HasKey("LastVersionSaved") || installed > store.GetFloat("LastVersionSaved"))) {
        Open(WhatsNewPopupGO);
    }
    store.SetFloat("LastVersionSaved", installed);
    CheckTime();
    CancelTimeStamps();
    StartTimeStamps();
}

float SaveMgr::VersionNumber(const std::string& version) {
    const std::size_t first = version.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return 0;
    }
    const std::string trimmed = version.substr(first, version.find_last_not_of(" \t\r\n") - first + 1);
    return IsDecimal(trimmed) ? std::strtof(trimmed.c_str(), nullptr) : 0;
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
    if (const std::optional<Tick> stored = StoredStamp()) {
        lastTicks = *stored;
        stamp = *stored;
    }
    CloseLoadingScreen();
    if (now - stamp >= MINUTE_TICKS) {
        OfferReturn(now, stamp);
    } else {
        OfferUnclaimedReturn();
    }
    // The stamp never moves back: a clock behind it changes nothing.
    if (lastTicks < now) {
        lastTicks = now;
        services().store.SetTicks("timeTick", now);
    }
    EndProcessTime();
}

std::optional<Tick> SaveMgr::StoredStamp() const {
    const KeyValueStore& store = services().store;
    if (store.GetString("timeTick").empty()) {
        return std::nullopt;
    }
    return store.GetTicks("timeTick");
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
    const float unclaimed = store.GetFloat("OfflineCoins");
    if (unclaimed > 0) {
        OfflineCoins = unclaimed;
        GameMgr::Instance().ShowOfflinePopup(store.GetInt("OfflinetimeDiff"), unclaimed);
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
            StatisticsSeam::IncreaseTimePlayedInMinutes(1);
            ShellSeams::ResetWorkersNotification();
        }
        firstStamp = false;
    }
    ShellSeams::UpdateAwardsProgress();
}
