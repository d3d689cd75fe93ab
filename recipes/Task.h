#pragma once
// One recipe station: a panel of the recipe list that bakes one item at a time on its time bar,
// grades it, fills its batch, sells it, and grows by levels and upgrade points.
//
// Index of the implementation files:
//   Task.cpp        start-up, refresh, the bake cycle and its fixed-step work
//   TaskLevels.cpp  levels, upgrade points, the upgrade and respec panels' hooks, the reset when
//                   the store is sold
//   TaskUnlock.cpp  dependency check, purchase, options, collapsing, backgrounds, closing panels
//   TaskStaff.cpp   workers, the conveyor belt and the station's side of coffee boosts
//   TaskSave.cpp    the saved fields, their order and ranges, save and restore
//   TaskJump.cpp    time jumps: the steps until the station's next event, passed at once

#include "frame/core/Behaviour.h"
#include "frame/core/ObjectRef.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"
#include "frame/core/Vec3.h"
#include "frame/store/StoreSlot.h"
#include "frame/store/StoreValue.h"
#include "frame/view/Color.h"
#include "frame/view/Filler.h"
#include "recipes/Quality.h"
#include "recipes/StationBook.h"
#include "recipes/TaskSO.h"
#include "content/Palette.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SavedRange;

class Autorotator;
class DisplayLayer;
class GameObject;
class Image;
class KeyValueStore;
class SlowSlotsPassed;
class Text;

class Task : public Behaviour {
public:
    // ---- saved state: written and restored by TaskSave.cpp under the station's keys ----
    const TaskSO* taskData = nullptr;
    bool Purchased = false;
    float Cost = 0.25f;
    float Speed = 100;
    float QualityValue = 0.05f;
    float SpeedProgressPercentage = 0;
    float CostProgressPercentage = 0;
    float QualityProgressPercentage = 0;
    int currentLevel = 1;
    int currXP = 0;
    int upgradePoints = 0;
    bool TimerFilling = false;
    int currProgress = 0;
    int MaxValues = 1;
    int maxGiftLevel = 1;
    bool hasBoost = false;
    Tick BoostEndTime = 0;
    std::array<bool, 3> WorkerHired{};
    std::array<TASK_SETTINGS, NUM_SPECIAL_QUALITIES> taskSettings{ASK, ASK, ASK, ASK};
    bool distributorHired = false;
    bool AnyMultiplierSet = false;
    bool minimized = false;

    // ---- the book that holds the station; set when it is built ----
    StationBook* book = nullptr;

    // ---- run-time state ----
    int LEVELUpXP = 0;
    int currWorkerId = -1;
    bool InitFromSave = false;
    bool UnlockShown = false;
    bool firstpass = true;

    // ---- view wiring: set by the scene ----
    DisplayLayer* TaskCanvas = nullptr;
    GameObject* Frame = nullptr;
    GameObject* Header = nullptr;
    GameObject* Picture = nullptr;
    GameObject* MainPic = nullptr;
    GameObject* SpecialBG = nullptr;
    GameObject* Unlock = nullptr;
    GameObject* GoButton = nullptr;
    GameObject* SellButton = nullptr;
    GameObject* UpgradeButton = nullptr;
    GameObject* RespecPanelBtn = nullptr;
    GameObject* DistributorBtn = nullptr;
    GameObject* DistributorPlus = nullptr;
    GameObject* CloseBtn = nullptr;
    GameObject* Coffee = nullptr;
    GameObject* Workers = nullptr;
    GameObject* WorkerPurchase = nullptr;
    std::vector<GameObject*> WorkerPlus;
    Filler* BatchBar = nullptr;
    Filler* TimeBar = nullptr;
    Filler* LVLBar = nullptr;
    Filler* BoostFiller = nullptr;
    Text* Value = nullptr;
    Text* TimeTxt = nullptr;
    Text* NameTxt = nullptr;
    Text* LVLText = nullptr;
    Text* CostText = nullptr;
    Text* UnlockCostText = nullptr;
    Text* UpgradeButtonTxt = nullptr;
    Text* workerNameTxt = nullptr;
    Text* workerDescTxt = nullptr;
    Text* workerPriceTxt = nullptr;
    Image* MainBG = nullptr;
    Image* HeaderBG = nullptr;
    Image* MainPicBG = nullptr;
    Image* WorkerPic = nullptr;
    Image* WorkerPurchaseBG = nullptr;
    Image* MinimizeArrow = nullptr;
    std::vector<Image*> workersIcons;
    Autorotator* GemRotator = nullptr;
    std::vector<std::string> BGs;

    // ---- panels: a template each, and the open one (at most one of each) ----
    Template SettingsPanelGO;
    ObjectRef SettingsPanelInst;
    Template RespecPanelGO;
    ObjectRef RespecPanelInst;
    Template UpgradePanelGO;
    ObjectRef UpgradePanelInst;
    Template DistributorGO;
    ObjectRef DistributorInst;

    // ---- constants ----
    static constexpr Color MainBGColor = palette::StationPicture;
    static constexpr Color BurnColor1 = palette::Burnt;
    static constexpr Color BurnColor2 = palette::BurntItem;
    static constexpr Color BurnColor3 = palette::Black;
    static constexpr Color UncommonColor = palette::Uncommon;
    static constexpr Color RareColor = palette::Rare;
    static constexpr Color EpicColor = palette::Epic;
    static constexpr Color LegendaryColor = palette::Legendary;
    static constexpr Color UpgradeColor = palette::Upgrade;
    static constexpr Color UpgradeDarkColor = palette::UpgradeDark;
    static constexpr Color BakingColor = palette::Green;
    static constexpr Color SellColor = palette::Yellow;
    static constexpr Color WhiteColor = palette::White;
    static constexpr Vec3 MinimizedScale{1, 0, 1};
    static constexpr Vec3 MaximizedScale{1, 1, 1};
    static constexpr std::array<Color, 3> Workercolors = palette::Workers;

    // The colour of a special quality (UNCOMMON to LEGENDARY).
    static Color QualityColor(int quality);

    // Start-up and refresh, called by the recipe book and the station's own refresh slot.
    void InitFromDefinition();
    // `restoring`: the station's saved state follows (Restore), and paints its texts once then.
    void ForceStart(bool restoring);
    void Init(bool paintTexts = true);
    void UpdateFromSave();
    void ForceUpdate();

    // The bake cycle. Step is the station's fixed step, made by the book's stepper
    // (recipebook/StationStepper) with the book's slots of that step and the scene's step count.
    void Step(const StationBook::StepSlots& slots, std::uint64_t step) {
        if (!BakeOnlyStep(slots, step)) {
            FullStep(slots);
        }
    }
    void DoTask();
    void TimerFinished();
    int CalculateQuality();
    // The grade of a roll r (0 to 1000) at a quality fraction.
    static int QualityFor(float r, float quality);
    void IncreaseProgress();
    void FinishedBatch();
    void SellProduct(bool fromUIClick);
    // A fast station saves its batch when it is full or sold, a slow one after every item: going
    // away saves the items baked since, and the time bar where it stands.
    void OnApplicationFocus(bool focused) override;
    // Time jumps: quiet until a bake that ends, a bake or batch to start, a boost to end, or a
    // refresh slot that does more than repaint; a skip passes the slow slots' save of the time
    // bar and the refresh slot's repaint as stepping makes them.
    // The book's stepper asks and skips with its counter read once for all its stations, and the
    // slow slots the skip passes worked out once for all of them.
    int QuietSteps(const JumpClock& clock, int limit) const;
    void SkipSteps(const JumpClock& clock, const SlowSlotsPassed& slowSlots, int steps);
    // For the page: quiet but for a refresh or slow slot that would change what the station
    // shows (an unlock offered, a worker marker, a boost's minutes); the others repaint what is
    // shown already.
    int StepsBeforeShown(int limit) const override;

    // Levels and upgrades.
    void LevelUp();
    void ProcessLevelUp();
    void UpdateUpgradeTexts();
    void Respec();
    // The reward of a gift or event recipe drawn again: the level cap rises by one (the level
    // stays) and the upgrade progress is rescaled to the new cap, x (c - 1) / c.
    void AddGiftLevel();
    // Selling the store: back to an unowned recipe at level 1 with no staff, belt, batch, points
    // or boost. Its options for special bakes stay; speed, cost and quality return to the
    // definition's at the next load.
    void Prestige();

    // Staff. Worker ids are 1 baker, 2 cashier, 3 manager (slots 0 to 2).
    // Opens the purchase panel for that worker.
    void BuyWorker(int workerId);
    // Hires the worker the panel shows when the coins reach its price and the slot is free; the
    // hire is saved at once. Recolours the hired workers in every case.
    void onHireClicked();
    // The price of the worker the purchase panel shows; 0 before it showed one.
    float ShownWorkerCost() const;
    void UpdateWorkersFromChanges();
    // Opens the belt panel; Task::HireDistributor buys the belt when the coins reach its price.
    void onDistributorClicked();
    void HireDistributor();
    // The belt's price: the smaller of 3 x (SortID + 1)^3 and twice the manager's price.
    float GetDistributorCost() const;

    // Coffee boosts. A press offers a boost through the coffee machine unless one runs; Boost
    // starts one of the coffee machine's length from the game clock, replacing a running one.
    void ClickedCoffee();
    int GetCoffeeCost() const;
    void Boost();
    // The end of a boost of lengthMinutes started at now: the length in ticks is taken in single
    // precision and truncated.
    static Tick BoostEnd(Tick now, float lengthMinutes);

    // Unlocking, options and appearance.
    bool DependencyCheck();
    // The recipe this one depends on has the level and the store the prestiges it asks for.
    bool DependencyPassed() const;
    // Buys the recipe once, when the coins reach UnlockCost.
    void PurchaseUnlock();
    // Opens the options panel (one at a time), and the station's panel when it is collapsed.
    void onSettingsClicked();
    void Minimize(bool forceMin);
    void SetBackgroundImage();
    void onCloseClicked();

    // Saved state (TaskSave.cpp). The keys of a station are its kind's prefix, its index within
    // that kind and the field: task3cost, GiftTasks0speed. The book gives both when it builds it.
    void SetSaveSlot(std::string prefix, int index);
    std::string KeyOf(std::string_view field) const;
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);
    // Writes every field (ignored while the book loads); values that did not change since this
    // station last wrote them are not written again.
    void Save();
    void WriteSave() const;
    // Writes the time bar's percentage alone, under the same key as Save.
    void SaveTimeBar();
    // The keys and values a save writes, in the order it writes them.
    std::vector<std::pair<std::string, StoreValue>> SavedFields() const;
    // The saved "active" (listed) and "purchased" flags.
    bool SavedActive() const;
    bool SavedPurchased() const;
    // The options of the special qualities; of two set flags the later one wins.
    void RestoreSpecialSettings();
    // Restores an owned station. A value outside its range is logged and replaced; the rest loads.
    void Restore();

    // Derived values.
    int LevelCap() const;
    float EffectiveSpeed() const;
    bool IsRegular() const { return !taskData->isGiftOrEvent(); }
    void SetBatchText();
    // The time text follows the bar at each step and is drawn by Present, as is the batch text
    // after a finished item.
    void SetTimeText() { ShowTime(TimerFilling); }
    void Present() override;
    void SetLevelText(bool withCapMark);
    void SetPriceText();
    void SetCoffeeState();

private:
    // One item into the batch unless it is full; whether it went in.
    bool CountIntoBatch();
    void BindCallbacks();
    void ApplyChargeByThreshold();
    // The speed asks for a super-charged time bar.
    bool ChargedBySpeed() const;
    void RefreshUpgradeDisplay();
    void SetBakeAndSellButtons();
    void SetShown(GameObject* object, bool shown);
    // The upgrade button shows the upgrade points.
    void SetPointsText();
    void ShowPlayArea();
    void HideLockedView();
    void FileSpecial(int quality);
    // The usual step, made when it is all the step does (true); else FullStep makes the step.
    bool BakeOnlyStep(const StationBook::StepSlots& slots, std::uint64_t step) {
        // A bake under way between the station's slots, with nothing to start, announce or save,
        // and a bar that stays short of full. (A boost reads its factor from the book: rare enough
        // for the whole step.)
        if (!TimerFilling || hasBoost || EventDue() || RefreshSlotNow(slots) || SlowSlotNow(slots) ||
            !TimeBar->StepShortOfFull(1.0f, step)) {
            return false;
        }
        // The bake is still under way: said so, the time text is not asked for it again.
        ShowTime(true);
        return true;
    }
    // The time text of the bar while it bakes (`baking`) or not; a percent that nobody watches
    // changes at nearly every step and is not drawn.
    void ShowTime(bool baking) {
        const int shown = TimeBar->SuperFilled ? NO_TIME_TEXT : baking ? static_cast<int>(TimeBar->GetPercentage()) : 0;
        if (shown != shownTime_) {
            shownTime_ = shown;
            if (scene().watched()) {
                RequestPresent();
            }
        }
    }
    // Work of the coming step beyond filling the time bar and the station's slots: the first
    // pass (both slots), a bake the baker starts, a full batch to announce, the end of a boost
    // (the coffee state ends it). The usual step and the time jumps both guard against these.
    bool EventDue() const { return firstpass || BakerStarts() || BatchToAnnounce() || BoostEnded(); }
    bool BakerStarts() const { return !TimerFilling && WorkerHired[0] && currProgress < MaxValues; }
    bool BatchToAnnounce() const { return currProgress >= MaxValues && BatchBar->GetPercentage() < 100.0f; }
    bool BoostEnded() const { return hasBoost && book->Now() >= BoostEndTime; }
    // Asked of every station at every step: a compare of the SortID, as the slow slot's.
    bool RefreshSlotNow(const StationBook::StepSlots& slots) const { return taskData->SortID == slots.refreshing; }
    bool SlowSlotNow(const StationBook::StepSlots& slots) const { return taskData->SortID == slots.slow; }
    void FullStep(const StationBook::StepSlots& slots);
    void SlowSlot();
    // What the time bar adds at each step, and the steps before this station's refresh slot.
    float BarAmount() const { return hasBoost ? book->BoostMultiplier() : 1.0f; }
    // The book's refresh counter value at which this station refreshes: stations take turns.
    int RefreshSlot() const { return taskData->SortID * StationBook::StepSlots::REFRESH_SPACING; }
    int StepsBeforeRefreshSlot(const RefreshClock& clock, int limit) const;
    int StepsBeforeRefreshSlot(int period, int next, int limit) const;
    // One of the skipped steps was the refresh slot.
    bool PassedRefreshSlot(const JumpClock& clock, int steps) const;
    // The refresh slot would change nothing but what it draws: no charge to apply, no unlock to
    // offer and no missing dependency to log.
    bool RefreshOnlyRepaints() const;
    // The refresh slot would draw the station as it is drawn now.
    bool RefreshShowsNothingNew() const;
    int StepsBeforeSlowSlot(const RefreshClock& clock, int limit) const;
    // The slow slot would show the coffee state and the worker markers as they are shown now.
    bool SlowSlotOnlyRepaints() const;
    // No work that only a real step does is due in the coming step.
    bool NothingDue() const;
    void AdvanceTimeBar(int steps);
    void ShowWorkerMarkers();
    // Hands the marker of each worker not hired to visit, with whether it shows (the coins reach
    // that worker's price), while visit returns true; false when it stopped.
    template <class Visit> bool EveryWorkerMarker(Visit&& visit) const {
        // A fully staffed station, as most are in a grown bakery, shows no marker and needs no wallet.
        if (std::all_of(WorkerHired.begin(), WorkerHired.end(), [](bool hired) { return hired; })) {
            return true;
        }
        const float coins = Coins();
        for (std::size_t slot = 0; slot < WorkerHired.size() && slot < WorkerPlus.size(); ++slot) {
            if (!WorkerHired[slot] && WorkerPlus[slot] && !visit(*WorkerPlus[slot], coins >= taskData->workerCosts[slot])) {
                return false;
            }
        }
        return true;
    }
    // The wallet's coins, which the markers compare with the workers' prices.
    static float Coins();
    void ShowDistributorHired();
    void ApplyManager();
    void Maximize();
    void ColorArrowWhenMinimized(const Color& color);
    void DestroyPanel(ObjectRef& instance);
    // The open panel of that template, created inside the body when none is open; shows the
    // close button.
    GameObject& OpenPanel(const Template& from, ObjectRef& instance);

    // Hands each saved value to put (as an int32, a float or a Tick), in the order of the keys.
    template <class Put> void VisitSavedValues(Put&& put) const;
    // The slots of the station's saved keys, in the order of its saved values.
    std::vector<StoreSlot>& SavedSlotsOf(const KeyValueStore& store) const;
    // No field's last write is known any more (a new save slot, or a store emptied since).
    void ForgetSaved() const;
    // Writes every field and what it wrote, when some field's last write is not known.
    void WriteEveryField(KeyValueStore& store, std::vector<StoreSlot>& slots) const;

    std::string savePrefix_;
    int saveIndex_ = 0;
    mutable std::vector<StoreSlot> savedSlots_;
    // The bits each field last wrote to the store, one per slot and made with them: known for the
    // first writtenFields_ fields, while the store's generation is savedGeneration_ (a store
    // emptied since holds none).
    mutable std::vector<std::uint64_t> savedBits_;
    mutable std::size_t writtenFields_ = 0;
    // Whether the time bar's field is known beyond those, from a save of the time bar alone.
    mutable bool timeBarKnown_ = false;
    mutable std::uint64_t savedGeneration_ = 0;
    // What the time text shows (from its next Present on): a whole percent, or NO_TIME_TEXT for
    // an empty text.
    int shownTime_ = UNSET_TIME_TEXT;
    // What the batch, level and price texts show: the values they were built from.
    std::pair<int, int> shownBatch_{-1, -1};
    // An item finished since the last Present, which shows the batch then.
    bool batchTextDue_ = false;
    std::pair<int, bool> shownLevel_{-1, false};
    // The upgrade points the upgrade button shows; the scene draws it with 0.
    int shownPoints_ = 0;
    std::optional<std::uint32_t> shownCost_;
    // A sale saved the station since its latest bake ended: that bake's own save has nothing left.
    bool saleSaved_ = false;
    static constexpr int NO_TIME_TEXT = -1;
    static constexpr int UNSET_TIME_TEXT = -2;
};
