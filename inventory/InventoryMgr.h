#pragma once
// The inventory: the stacks of special desserts on the baking trays, the tray count and the grid
// of tray views on the display-case screen, and the three display cases above that grid.
//
// A stack is one recipe at one quality, keyed by the recipe's name, "_" and the quality (Tart_3);
// every stack holding units takes one tray. Saved keys: "Inventory_" + stack key (its units),
// "Inventory_OccupiedTrays" and "numBakingTrays". The recipe book calls Load() once at start,
// after every station has restored itself. Adding units never rebuilds the tray view; removals,
// purchases, folding and placing or taking back a dessert do.
//
// The hourly gift (every 10 minutes of local time, despite its name) is checked at every fixed
// step: its panel shows the countdown, or the claim button once the wait is over, and the red dot
// on the pantry button comes up. A claim pays coins or gems at once and opens the gift box under
// GiftCanvas to show them; while a gift box is open there, no hourly gift is granted. Saved key:
// "TimeOfLastHourlyTicks" (local-now ticks of the last claim as decimal text, -1 meaning never).
//
// Index of the implementation files:
//   InventoryMgr.cpp          start-up, load, the stacks, the reset when the store is sold
//   InventoryMgrTrays.cpp     the tray view, its slots and entries, tray purchase, sell multiplier
//   InventoryMgrDisplays.cpp  display-case purchase, layout, placing and taking back, the badge
//   InventoryMgrHourly.cpp    the hourly gift: its timer, countdown, claim and grant

#include "frame/view/Color.h"
#include "frame/core/SingleInstance.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"
#include "frame/core/Vec3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <string_view>

struct SavedRange;

class Display;
class Filler;
class GameObject;
class Image;
class InventoryItem;
class Task;
class Text;

class InventoryMgr : public SingleInstance<InventoryMgr, "InventoryMgr"> {
public:
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);
    // The most trays a bakery may own (their price grows with the fourth power of the count), and
    // the most units a stack holds.
    static constexpr int MAX_BAKING_TRAYS = 1000;
    static constexpr int MAX_STACK_UNITS = 1'000'000'000;
    static constexpr int Y_DISPLAY_HEIGHT = 145;
    static constexpr int Y_DISPLAY_HEIGHT_MINIMIZED = 30;
    static constexpr int X_ITEM_SPACING = 85;
    static constexpr int X_ITEM_STARTING = 55;
    static constexpr int Y_ITEM_OFFSET = -30;
    static constexpr Color IdleColor{0.13f, 0.298f, 0.1f, 1};
    static constexpr Color SelectedColor{0.028f, 1, 0.013f, 1};
    // How a reset routine reports its end.
    using FinishedPrestige = std::function<void()>;

    int sellMultiplier = 1;
    // The scroll view; its "Viewport" child's "Content" child holds the cases and the trays.
    GameObject* Inventory = nullptr;
    // The x1, x5, x25 and x100 buttons, in this odd naming: buttonTwentyFive selects 5 and
    // buttonFive selects 25.
    Image* buttonOne = nullptr;
    Image* buttonTwentyFive = nullptr;
    Image* buttonFive = nullptr;
    Image* buttonOneHundred = nullptr;
    std::array<::Display*, 3> Displays{};
    std::map<std::string, int> InventoryCounts;
    Template InventoryItem;
    std::vector<GameObject*> InventoryList;
    int numBakingTrays = 1;
    int numOccupiedBakingTrays = 0;
    Text* TrayCoinPrice = nullptr;
    Text* TrayGemPrice = nullptr;
    GameObject* LockedTray = nullptr;
    Template EmptyTray;
    GameObject* BakingSheetPopup = nullptr;
    std::vector<GameObject*> EmptyTrays;
    int numDisplaysPurchased = 0;
    float InitialLocalY = 0;
    Template DisplayWarningGO;
    Template DisplayRemoveDessertGO;
    GameObject* DisplayNotif = nullptr;
    GameObject* Legend = nullptr;
    int removeDisplayID = -1;

    // The hourly gift.
    static constexpr Tick HOURLY_INTERVAL = 6000000000;
    Template HourlyGiftShowcase;
    GameObject* GiftCanvas = nullptr;
    GameObject* HourlyWaiting = nullptr;
    GameObject* HourlyAvailable = nullptr;
    Filler* HourlyTimeBar = nullptr;
    Text* HourlyTimeText = nullptr;
    GameObject* GiftNotifRedDot = nullptr;
    Tick TimeOfLastHourlyTicks = -1;

    // Sets the tray prices for the trays owned so far and reads the last hourly claim.
    void Start() override;
    // The hourly gift's timer.
    void FixedUpdate() override;
    // Every step sets the same views from state that only frames and real work change: within a
    // frame one call stands for any stretch of steps.
    int QuietSteps(int limit) const override { return limit; }
    void SkipSteps(int) override { FixedUpdate(); }
    // For the page: the countdown shows whole seconds on the pantry screen.
    int StepsBeforeShown(int limit) const override;
    // A manager made by the accessor starts with its badge hidden.
    void OnCreatedByAccessor() { ClearDisplayNotif(); }

    // The stacks. Adding to a stack that holds units always succeeds; opening a new stack needs a
    // free tray, and without one nothing changes and nothing is written.
    void AddItem(const std::string& ItemId, int rarity, int amount);
    void AddItem(const ::InventoryItem& newItem);
    // Takes up to sellMultiplier units and rebuilds the tray view.
    void RemoveItem(const std::string& ItemId, int rarity);
    // Empties a stack (selling the store); the tray view is not rebuilt.
    void ClearItems(const std::string& ItemId, int rarity);
    int GetCount(const std::string& ItemId, int rarity) const;
    bool HasItem(const std::string& ItemId, int rarity) const;
    void LoadItem(const std::string& ItemId, int rarity);
    // At start, after the recipe book has loaded: trays, stacks, display cases, then the layout.
    void Load();
    // Selling the store, as a routine that does all its work in its first step, before this call
    // returns: one tray owned, the cases emptied (their desserts discarded, the cases still
    // bought), every stack of every recipe saved empty, no tray in use; then FinishedCallBack runs.
    void Prestige(FinishedPrestige FinishedCallBack);

    // The tray view: entries in recipe-list order and rising quality from slot 3, then the free
    // trays, then the buy tile. Recounts and writes the occupied trays.
    void UpdateInventory();
    void PopulateItemStats(GameObject& Item, const Task& currTask, int qltyID);
    void PopulateItem(GameObject& Item, const Task& currTask, int qltyID, int offset);
    void PlaceEmptyTrays(int firstSlot, GameObject& content);
    void AddEmptyTray(int offset, GameObject& content);
    // Moves the buy tile to a slot.
    void AddPurchaseTray(int offset);
    // Where a tray slot lies in the content: three columns, below the display cases.
    Vec3 SlotPosition(int slot) const;
    int GetTraysMinimized() const;
    void SetMultiplier(int amount);

    // Trays cost trunc(n^4) x 25 coins for n owned; no gem purchase exists.
    std::int64_t TrayPrice() const;
    void SetTrayPrices();
    void ShowPurchaseBakingSheet();
    void ClosePurchaseBakingSheet();
    // Buys one tray when the coins reach its price; nothing is shown otherwise.
    void PurchaseBakingSheet();

    // Display cases. Each purchase makes the next case visible.
    void PurchaseDisplay(int id);
    void PurchaseDisplayGems(int id);
    void PurchaseDisplayGemsConfirmed();
    void PositionDisplaysAndTrays();
    // Places one unit of a tray entry in the first free case, or opens the no-free-case popup.
    void DisplayItem(const ::InventoryItem& itemToDisplay);
    void ShowDisplayRemove(int DisplayID);
    void ConfirmRemoveItem();
    void CancelRemoveItem() { removeDisplayID = -1; }
    void FlagDisplayNotif();
    void ClearDisplayNotif();

    // The hourly gift's claim button, offered only while the gift is ready: the red dot goes
    // (unless the boost wheel's free spin still wants it) and the gift is granted.
    void ClaimHourlyVideoReward();
    // Pays the gift and opens the gift box that shows it; nothing at all while a gift box is open.
    void GiftVideoWatched();
    // The countdown text for `elapsed` ticks of the wait: "9m 30s", then "45s" under a minute.
    static std::string HourlyCountdownText(Tick elapsed);

private:
    std::uint64_t keysLookedAt_ = 0;
    bool predatesFirstClaim_ = false;
    static std::string StackKey(const std::string& ItemId, int rarity);
    void SaveStack(const std::string& key);
    void SaveOccupied();
    // Takes up to `units` from a known stack; emptying it frees its tray.
    void TakeFromStack(const std::string& key, int units);
    void DestroyViews(std::vector<GameObject*>& views);
    GameObject* Content() const;
    void LoadDisplays();
    void ShowCase(int id);
    GameObject& OpenPopup(const Template& popup);
    void LoadHourly();
    void SaveHourly();
    void ResetHourlyClaim(Tick now);
    // The bakery was played before (it has a minute stamp) but its gift was never claimed.
    bool PredatesFirstClaim();
    void ShowHourlyReady(bool ready);
    bool GiftBoxOpen() const;
};
