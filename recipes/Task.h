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

#include "frame/view/Color.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"
#include "frame/core/Vec3.h"
#include "recipes/Quality.h"
#include "recipes/TaskSO.h"

#include "frame/core/Behaviour.h"

#include <array>
#include <string>
#include <vector>

class Autorotator;
class DisplayLayer;
class Filler;
class GameObject;
class Image;
class Text;

class Task : public Behaviour {
public:
    const TaskSO* taskData = nullptr;
    int MaxValues = 1;
    float Speed = 100;
    float Cost = 0.25f;
    float QualityValue = 0.05f;
    std::vector<Image*> workersIcons;
    std::vector<GameObject*> WorkerPlus;
    Filler* BatchBar = nullptr;
    Filler* TimeBar = nullptr;
    Filler* LVLBar = nullptr;
    Filler* BoostFiller = nullptr;
    Tick BoostEndTime = 0;
    bool hasBoost = false;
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
    GameObject* GoButton = nullptr;
    GameObject* SellButton = nullptr;
    GameObject* UpgradeButton = nullptr;
    GameObject* Frame = nullptr;
    GameObject* Unlock = nullptr;
    GameObject* Header = nullptr;
    GameObject* Picture = nullptr;
    GameObject* SpecialBG = nullptr;
    GameObject* MainPic = nullptr;
    GameObject* Workers = nullptr;
    GameObject* WorkerPurchase = nullptr;
    Image* WorkerPurchaseBG = nullptr;
    GameObject* CloseBtn = nullptr;
    Template SettingsPanelGO;
    GameObject* SettingsPanelInst = nullptr;
    Template RespecPanelGO;
    GameObject* RespecPanelInst = nullptr;
    GameObject* RespecPanelBtn = nullptr;
    Template UpgradePanelGO;
    GameObject* UpgradePanelInst = nullptr;
    float SpeedProgressPercentage = 0;
    float CostProgressPercentage = 0;
    float QualityProgressPercentage = 0;
    GameObject* Coffee = nullptr;
    Image* MainBG = nullptr;
    Image* HeaderBG = nullptr;
    Image* MainPicBG = nullptr;
    std::vector<std::string> BGs;
    Image* WorkerPic = nullptr;
    Image* MinimizeArrow = nullptr;
    bool InitFromSave = false;
    int currentLevel = 1;
    int currXP = 0;
    int LEVELUpXP = 0;
    int currProgress = 0;
    int upgradePoints = 0;
    int currWorkerId = -1;
    std::array<bool, 3> WorkerHired{};
    bool distributorHired = false;
    Template DistributorGO;
    GameObject* DistributorInst = nullptr;
    GameObject* DistributorPlus = nullptr;
    GameObject* DistributorBtn = nullptr;
    bool TimerFilling = false;
    bool Purchased = false;
    int maxGiftLevel = 1;
    bool UnlockShown = false;
    std::array<TASK_SETTINGS, NUM_SPECIAL_QUALITIES> taskSettings{ASK, ASK, ASK, ASK};
    Autorotator* GemRotator = nullptr;
    DisplayLayer* TaskCanvas = nullptr;
    bool firstpass = true;
    bool minimized = false;
    bool AnyMultiplierSet = false;

    static constexpr Color MainBGColor{0.6f, 0.52f, 0.31f, 1};
    static constexpr Color BurnColor1{1, 0.25f, 0.25f, 1};
    static constexpr Color BurnColor2{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color BurnColor3{0, 0, 0, 1};
    static constexpr Color UncommonColor{0.3f, 1, 0.3f, 1};
    static constexpr Color RareColor{0, 0.5f, 1, 1};
    static constexpr Color EpicColor{0.85f, 0, 0.65f, 1};
    static constexpr Color LegendaryColor{1, 0.6f, 0, 1};
    static constexpr Color UpgradeColor{0.5f, 0, 0.5f, 1};
    static constexpr Color UpgradeDarkColor{1, 0, 1, 1};
    static constexpr Color BakingColor{0, 1, 0, 1};
    static constexpr Color SellColor{1, 1, 0, 1};
    static constexpr Color WhiteColor{1, 1, 1, 1};
    static constexpr Vec3 MinimizedScale{1, 0, 1};
    static constexpr Vec3 MaximizedScale{1, 1, 1};
    static constexpr std::array<Color, 3> Workercolors{Color{1, 0.25f, 0, 1}, Color{0, 1, 0.25f, 1},
                                                       Color{0, 0.25f, 1, 1}};

    // The colour of a special quality (UNCOMMON to LEGENDARY).
    static Color QualityColor(int quality);

    // Start-up and refresh, called by the recipe book and the station's own refresh slot.
    void InitFromDefinition();
    void ForceStart();
    void Init();
    void UpdateFromSave();
    void ForceUpdate();

    // The bake cycle.
    void FixedUpdate() override;
    void DoTask();
    void TimerFinished();
    int CalculateQuality();
    // The grade of a roll r (0 to 1000) at a quality fraction.
    static int QualityFor(float r, float quality);
    void IncreaseProgress();
    void FinishedBatch();
    void SellProduct(bool fromUIClick);

    // Levels and upgrades.
    void LevelUp();
    void ProcessLevelUp();
    void UpdateUpgradeTexts();
    void Respec();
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
    // Buys the recipe once, when the coins reach UnlockCost.
    void PurchaseUnlock();
    // Opens the options panel (one at a time), and the station's panel when it is collapsed.
    void onSettingsClicked();
    void Minimize(bool forceMin);
    void SetBackgroundImage();
    void onCloseClicked();

    // Saves through the recipe book (ignored while it loads).
    void Save();
    void SaveGift();

    // Derived values.
    int LevelCap() const;
    float EffectiveSpeed() const;
    bool IsRegular() const { return !taskData->isGiftOrEvent(); }
    void SetBatchText();
    void SetTimeText();
    void SetLevelText(bool withCapMark);
    void SetPriceText();
    void SetCoffeeState();

private:
    void BindCallbacks();
    void ApplyChargeByThreshold();
    void RefreshUpgradeDisplay();
    void SetBakeAndSellButtons();
    void SetShown(GameObject* object, bool shown);
    void ShowPlayArea();
    void HideLockedView();
    void FileSpecial(int quality);
    void CountQuality(int quality);
    void SlowSlot();
    void ShowWorkerMarkers();
    void ShowDistributorHired();
    void ApplyManager();
    void Maximize();
    void ColorArrowWhenMinimized(const Color& color);
    void DestroyPanel(GameObject*& instance);
    // The open panel of that template, created inside the body when none is open; shows the
    // close button.
    GameObject& OpenPanel(const Template& from, GameObject*& instance);
};
