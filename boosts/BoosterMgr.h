#pragma once
// The coffee machine: the boost factor and length shared by every recipe, their upgrade for gems,
// the coffee purchase popup (one recipe, or all owned recipes at once) and the boost wheel's wait.
//
// Level n gives the factor 1.5 + 0.25 (n - 1) and the length 30 + 15 (n - 1) minutes; the upgrade
// from level n costs 50 n^2 gems. Saved keys: "BoostLVL", "BoostMultiplier", "BoostLength" (at
// each upgrade) and "NextCoffeeTime" (game-clock ticks as decimal text, written by the wheel).
//
// Every frame the wheel panel follows the wait: the sell-the-store-first cover before the first
// sale, else the ready screen (with the pantry's red dot) or the waiting screen with its time.

#include "frame/core/ObjectRef.h"
#include "frame/core/SingleInstance.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"

#include <cstdint>
#include <string>

class Filler;
class GameObject;
class Text;

class BoosterMgr : public SingleInstance<BoosterMgr, "BoosterMgr"> {
public:
    // Ticks between two free spins of the wheel: 30 minutes.
    static constexpr Tick WHEEL_WAIT_TICKS = 18000000000;

    Filler* SpinFiller = nullptr;
    GameObject* SpinReadyScreen = nullptr;
    GameObject* SpinWaitingScreen = nullptr;
    GameObject* SellStoreFirst = nullptr;
    Text* spinTime = nullptr;
    // Game-clock moment from which the wheel may be used again; 0 while it may be used now.
    Tick nextCoffeeTime = 0;
    Template BoostBuyPopup;
    Template BoostSpinWheelGO;
    ObjectRef BoostSpinWheelInst;
    Text* BoostSpeedTxt = nullptr;
    Text* BoostLengthTxt = nullptr;
    Text* BoostMachineTitle = nullptr;
    Text* UpgradeGemCost = nullptr;
    // Target of the open purchase popup: a recipe's SortID, or -1 for all recipes.
    int LastBoosterID = -1;
    int CoinCost = 0;
    int BoostLVL = 1;
    float BoostMultiplier = 1.5f;
    float BoostLength = 30;

    // Where the popups are placed; the stage when none is wired.
    GameObject* PopupLayer = nullptr;

    // Reads the saved level, factor, length and wheel wait, and writes the panel's texts.
    void Start() override;
    // The wheel panel.
    void Update() override;

    void SetBoostText();
    // The upgrade button: the gem payment, or the out-of-gems popup when the gems are short.
    void UpgradeBoost();
    void UpgradeBoostConfirmed();
    // The gem price of the upgrade from a level.
    static std::int64_t UpgradePrice(int level);

    // Opens the purchase popup for a recipe's SortID (-1 for all) at a coin price, titled name.
    void ShowBoostPopup(int sortID, int coincost, const std::string& name);
    void ClickedBoostAll();
    // Buys the open popup's boost when the coins are strictly above its price.
    void ClickedBuyBoosterCoins();

    // The wheel-ready button: opens the wheel, unless one is open or the free spin is not ready.
    void SetupAndShow();
    // The wheel's boost was applied: the next free spin in 30 minutes of game clock, saved.
    void StartWheelWait();

    // The wheel panel's texts for a wait of `ticksLeft` (at least 0): "29m", "1Hrs 15m".
    static std::string WaitText(Tick ticksLeft);
    // The spin bar's percentage for that wait: the share of the 30 minutes gone by.
    static float WaitPercentage(Tick ticksLeft);

private:
    void LoadLevel();
    // A free spin can be taken now: the store was sold, the clock is known and no wait runs.
    bool WheelReady() const;
    void ShowWheelPanel(bool ready);
    GameObject& OpenPopup(const Template& popup);
};
