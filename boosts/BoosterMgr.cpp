#include "boosts/BoosterMgr.h"

#include "boosts/buyBoostPopup.h"
#include "frame/core/GameObject.h"
#include "frame/core/Log.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "shell/SaveMgr.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace {

constexpr Tick HOUR_TICKS = 36000000000;

void SetShown(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetText(Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// No player reaches this level (its upgrade alone costs more gems than a balance can hold); above
// it a saved level, and the factor and length it gives, would run a boost's end past any clock.
constexpr int MAX_LEVEL = 10000;

float LevelMultiplier(int level) { return 1.5f + 0.25f * static_cast<float>(level - 1); }
float LevelLength(int level) { return 30.0f + 15.0f * static_cast<float>(level - 1); }

// A factor or a length read from the save is used when it is a positive number no larger than the
// highest level gives.
bool Usable(float value, float highest) { return std::isfinite(value) && value > 0 && value <= highest; }

} // namespace

// ---- start-up and the panel texts ----

void BoosterMgr::Start() {
    const KeyValueStore& store = services().store;
    if (store.HasKey("BoostLVL")) {
        LoadLevel();
    }
    SetBoostText();
    if (store.HasKey("NextCoffeeTime")) {
        nextCoffeeTime = store.GetTicks("NextCoffeeTime").value_or(0);
    }
}

void BoosterMgr::LoadLevel() {
    const KeyValueStore& store = services().store;
    const Log& log = services().log;
    const int saved = store.GetInt("BoostLVL");
    BoostLVL = std::clamp(saved, 1, MAX_LEVEL);
    if (BoostLVL != saved) {
        log.Warning("BoostLVL " + std::to_string(saved) + " is out of range; the coffee machine is at level " +
                    std::to_string(BoostLVL));
    }
    BoostMultiplier = store.GetFloat("BoostMultiplier");
    if (!Usable(BoostMultiplier, LevelMultiplier(MAX_LEVEL))) {
        log.Warning("BoostMultiplier is out of range; it is taken from the level");
        BoostMultiplier = LevelMultiplier(BoostLVL);
    }
    BoostLength = store.GetFloat("BoostLength");
    if (!Usable(BoostLength, LevelLength(MAX_LEVEL))) {
        log.Warning("BoostLength is out of range; it is taken from the level");
        BoostLength = LevelLength(BoostLVL);
    }
}

void BoosterMgr::SetBoostText() {
    SetText(BoostMachineTitle, "LVL " + std::to_string(BoostLVL) + " Coffee Machine");
    SetText(BoostLengthTxt, std::to_string(static_cast<std::int64_t>(BoostLength)) + "m");
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.2fx", static_cast<double>(BoostMultiplier));
    SetText(BoostSpeedTxt, speed);
    SetText(UpgradeGemCost, FinanceMgr::GetCurrencyString(static_cast<float>(UpgradePrice(BoostLVL))));
}

// ---- the upgrade ----

std::int64_t BoosterMgr::UpgradePrice(int level) {
    const std::int64_t n = level;
    return 50 * n * n;
}

void BoosterMgr::UpgradeBoost() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    const std::int64_t price = UpgradePrice(BoostLVL);
    if (wallet.GetGems() < price) {
        wallet.ShowNotEnoughGems();
        return;
    }
    // The balance is a 32-bit count, so a price it reaches fits one too.
    wallet.SubtractGems(
        static_cast<int>(price), [this] { UpgradeBoostConfirmed(); }, false);
}

void BoosterMgr::UpgradeBoostConfirmed() {
    BoostLVL += 1;
    BoostMultiplier += 0.25f;
    BoostLength += 15;
    KeyValueStore& store = services().store;
    store.SetInt("BoostLVL", BoostLVL);
    store.SetFloat("BoostMultiplier", BoostMultiplier);
    store.SetFloat("BoostLength", BoostLength);
    SetBoostText();
}

// ---- coffee ----

GameObject& BoosterMgr::OpenPopup(const Template& popup) {
    assert(popup && "BoosterMgr: wire the templates BoostBuyPopup and BoostSpinWheelGO (scene/BoostViews.cpp)");
    return scene().Instantiate(popup, PopupLayer);
}

void BoosterMgr::ShowBoostPopup(int sortID, int coincost, const std::string& name) {
    LastBoosterID = sortID;
    CoinCost = coincost;
    GameObject& popup = OpenPopup(BoostBuyPopup);
    buyBoostPopup* offer = popup.GetBehaviour<buyBoostPopup>();
    if (offer) {
        offer->Init(coincost, name);
    }
}

void BoosterMgr::ClickedBoostAll() { ShowBoostPopup(-1, TaskMgr::Instance().GetAllCoffeeCosts(), "*All Desserts*"); }

void BoosterMgr::ClickedBuyBoosterCoins() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    if (!(wallet.GetCoins() > static_cast<float>(CoinCost))) {
        return;
    }
    wallet.SubtractCoins(static_cast<float>(CoinCost), true);
    TaskMgr& book = TaskMgr::Instance();
    if (LastBoosterID == -1) {
        book.ApplyBoostToAll();
        StatsManager::Instance().IncreaseBoostsUsed(StatsManager::BOOST_ALL);
    } else {
        book.ApplyBoostBySortID(LastBoosterID);
        StatsManager::Instance().IncreaseBoostsUsed(StatsManager::BOOST_COFFEE);
    }
}

// ---- the wheel ----

bool BoosterMgr::WheelReady() const {
    const Tick now = SaveMgr::Instance().lastTicks;
    return GameMgr::Instance().TimesPrestiged > 0 && now > 0 && (nextCoffeeTime == 0 || nextCoffeeTime < now);
}

void BoosterMgr::SetupAndShow() {
    // A second press (a held key, a tap before the wheel is drawn) finds the wheel open, or its
    // spin already taken, and must not open another free spin.
    if (BoostSpinWheelInst || !WheelReady()) {
        return;
    }
    BoostSpinWheelInst = &OpenPopup(BoostSpinWheelGO);
}

void BoosterMgr::StartWheelWait() {
    nextCoffeeTime = SaveMgr::Instance().lastTicks + WHEEL_WAIT_TICKS;
    services().store.SetTicks("NextCoffeeTime", nextCoffeeTime);
}

std::string BoosterMgr::WaitText(Tick ticksLeft) {
    const Tick minutes = ticksLeft / MINUTE_TICKS;
    if (ticksLeft < HOUR_TICKS) {
        return std::to_string(minutes) + "m";
    }
    return std::to_string(minutes / 60) + "Hrs " + std::to_string(minutes % 60) + "m";
}

float BoosterMgr::WaitPercentage(Tick ticksLeft) {
    const auto minutes = static_cast<float>(ticksLeft / MINUTE_TICKS);
    return (minutes / -30.0f + 1.0f) * 100.0f;
}

void BoosterMgr::Update() {
    const Tick now = SaveMgr::Instance().lastTicks;
    if (nextCoffeeTime != 0 && nextCoffeeTime < now) {
        nextCoffeeTime = 0;
    }
    if (GameMgr::Instance().TimesPrestiged <= 0) {
        SetShown(SellStoreFirst, true);
        return;
    }
    SetShown(SellStoreFirst, false);
    if (now <= 0) {
        // Until trusted time arrives the game clock is 0 and any wait measured on it is
        // meaningless: the panel waits, saying nothing, and offers no spin.
        ShowWheelPanel(false);
        SetText(spinTime, "");
        if (SpinFiller) {
            SpinFiller->SetPercentage(0);
        }
        return;
    }
    if (nextCoffeeTime != 0) {
        const Tick left = nextCoffeeTime - now;
        if (SpinFiller) {
            SpinFiller->SetPercentage(WaitPercentage(left));
        }
        SetText(spinTime, WaitText(left));
        ShowWheelPanel(false);
        return;
    }
    ShowWheelPanel(true);
    SetShown(InventoryMgr::Instance().GiftNotifRedDot, true);
}

void BoosterMgr::ShowWheelPanel(bool ready) {
    SetShown(SpinReadyScreen, ready);
    SetShown(SpinWaitingScreen, !ready);
}
