#pragma once
// The player's lifetime statistics and the award rows that measure them.
//
// Every counter is saved the moment it changes and survives selling the store; only deleting all
// data clears it. The saved totals are read once, on the manager's first use, so an increase that
// comes before Load() adds to the stored total instead of overwriting it. The per-recipe counters
// exist for the regular recipes only, from InitDictionaries() on: an id outside 0..N-1 is ignored
// by the increases and reads as 0, and the reads take -1 for the sum over every regular recipe.
//
// Integer counters saturate at the int32 maximum; amounts are truncated toward zero, and amounts
// of 0 or below (or not finite) are ignored, since counters only grow. The lifetime coin total is
// kept in double precision and written to its float key, so small credits never vanish into a
// large total's float step.
//
// Start-up order (the recipe book runs it once its stations are built): InitDictionaries(), then
// Load(), which builds the award rows, then measures nothing but lays the list out.
//
// Index of the implementation files:
//   StatsManager.cpp        counters: reading, increases, reads, the statistics panel
//   StatsManagerAwards.cpp  the award rows: building, measuring, claiming, layout, badge

#include "frame/core/SingleInstance.h"
#include "frame/core/Template.h"
#include "frame/store/StoreSlot.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SavedRange;

class Award;
class GameObject;
class Text;

class StatsManager : public SingleInstance<StatsManager, "StatsMgr"> {
public:
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);
    // Indexes of boostsUsed: a single recipe's coffee, the boost of every recipe, the wheel.
    enum BOOST_KINDS : int { BOOST_COFFEE = 0, BOOST_ALL = 1, BOOST_WHEEL = 2, NUM_BOOST_KINDS = 3 };

    StatsManager();

    Template AwardGO;
    GameObject* AwardNotifRedDot = nullptr;
    std::map<int, Award*> Awards;
    std::map<int, std::int32_t> itemsBaked;
    std::map<int, std::int32_t> itemsBurned;
    std::map<int, std::int32_t> numUncommons;
    std::map<int, std::int32_t> numRares;
    std::map<int, std::int32_t> numEpics;
    std::map<int, std::int32_t> numLegendaries;
    std::map<int, std::int32_t> displaysSold;
    int TotalAwards = 0;
    // The statistics panel; any may be left unwired. totalUnlocked keeps its authored text.
    Text* totalBaked = nullptr;
    Text* totalUncommons = nullptr;
    Text* totalRares = nullptr;
    Text* totalEpics = nullptr;
    Text* totalLegendaries = nullptr;
    Text* totalburned = nullptr;
    Text* totalUnlocked = nullptr;
    Text* totalGold = nullptr;
    Text* TimesPrestiged = nullptr;

    // One entry per regular recipe id of the recipe book, each holding its saved count.
    void InitDictionaries();
    // Builds the award rows, reads the counters (once per manager) and lays the awards out.
    void Load();

    // Per regular recipe; an id outside the recipe book is ignored. `amount` counts that many at
    // once, as time away counts its rolls.
    void IncreaseItemsBaked(int id, std::int64_t amount = 1);
    void IncreaseItemsBurned(int id, std::int64_t amount = 1);
    void IncreaseNumUncommons(int id, std::int64_t amount = 1);
    void IncreaseNumRares(int id, std::int64_t amount = 1);
    void IncreaseNumEpics(int id, std::int64_t amount = 1);
    void IncreaseNumLegendaries(int id, std::int64_t amount = 1);
    // Also writes the log line "just sold a display of index:" and the id.
    void IncreaseNumDisplaysSold(int id);
    // An id of a regular recipe, or -1 for the sum over all of them (saturating).
    std::int32_t GetItemsBaked(int id) const { return Read(BAKED, id); }
    std::int32_t GetItemsBurned(int id) const { return Read(BURNED, id); }
    std::int32_t GetNumUncommons(int id) const { return Read(UNCOMMONS, id); }
    std::int32_t GetNumRares(int id) const { return Read(RARES, id); }
    std::int32_t GetNumEpics(int id) const { return Read(EPICS, id); }
    std::int32_t GetNumLegendaries(int id) const { return Read(LEGENDARIES, id); }
    std::int32_t GetNumDisplaysSold(int id) const { return Read(DISPLAYS, id); }

    void IncreaseTimePlayedInMinutes(int timeSpent);
    void IncreaseTotalCoins(float amount);
    void IncreaseGiftsUnlocked();
    void IncreaseTotalGems(int amount);
    void IncreaseAwardsClaimed();
    // boostID is one of BOOST_KINDS; any other is ignored.
    void IncreaseBoostsUsed(int boostID);
    void IncreaseHourlyVideosWatched();
    void IncreaseTimesBoosted();
    void IncreaseTasksRespecced();
    void IncreaseStoresMaxxed();
    void IncreaseBeltsPurchased();
    void IncreaseDisplayCoinsTotal(float amount);
    void IncreaseDisplayGemsTotal(int amount);
    void IncreaseDisplayTimeTotal(int amount);
    void IncreaseTraysPurchased();
    void ClickedJoinDiscord();

    std::int32_t GetTimePlayedInMinutes() const { return Loaded().totalMinutes; }
    double GetTotalCoins() const { return Loaded().totalCoins; }
    std::int32_t GetTotalGems() const { return Loaded().totalGems; }
    // The gift recipes the recipe book holds unlocked now, not the saved unlock count.
    std::int32_t GetTotalGiftsUnlocked() const;
    std::int32_t GetAwardsClaimed() const { return Loaded().AwardsClaimed; }
    // 0 for an id outside BOOST_KINDS.
    std::int32_t GetBoostsUsed(int boostID) const;
    std::int32_t GetHourlyVideosWatched() const { return Loaded().hourlyVideosWatched; }
    std::int32_t GetTimesBoosted() const { return Loaded().timesBoosted; }
    std::int32_t GetRespecsPurchased() const { return Loaded().tasksRespecced; }
    std::int32_t GetStoresMaxed() const { return Loaded().StoresMaxxed; }
    std::int32_t GetConveyorsPurchased() const { return Loaded().beltsPurchased; }
    std::int32_t GetDisplayCoins() const { return Loaded().displayCoinsTotal; }
    std::int32_t GetDisplayGems() const { return Loaded().displayGemsTotal; }
    std::int32_t GetDisplayTime() const { return Loaded().displayTimeTotal; }
    std::int32_t GetTraysPurchased() const { return Loaded().TraysPurchased; }
    std::int32_t GetDiscordClicked() const { return Loaded().ClickedDiscord; }

    // Refreshes the statistics panel's eight totals.
    void ClickedStats();

    // Awards (StatsManagerAwards.cpp).
    void LoadAllAwards();
    void UpdateAwardsProgress();
    void DistributeAwards();
    // Saves the award as claimed, counts it and lays the list out again.
    void ClaimedAward(int awardID);
    bool IsClaimed(int awardID) const;
    void ShowAwardNotif();
    void HideAwardNotif();

    // The panel is refreshed at a fixed step only when a total it shows has changed.
    // The totals are taken at the step and formatted once a frame, by Present.
    void FixedUpdate() override;
    void Present() override;
    // A stale panel is written once from totals that no quiet step changes: one call stands for
    // any stretch of steps.
    int QuietSteps(int limit) const override { return limit; }
    void SkipSteps(int) override { FixedUpdate(); }

private:
    // The per-recipe counters, in the order of their maps above.
    enum PerRecipe : std::size_t { BAKED, BURNED, UNCOMMONS, RARES, EPICS, LEGENDARIES, DISPLAYS, PER_RECIPE_COUNTERS };

    // The counters that are not per recipe, as saved.
    struct Totals {
        std::int32_t totalMinutes = 0;
        double totalCoins = 0;
        std::int32_t TotalGiftsUnlocked = 0;
        std::int32_t totalGems = 0;
        std::int32_t AwardsClaimed = 0;
        std::array<std::int32_t, NUM_BOOST_KINDS> boostsUsed{};
        std::int32_t hourlyVideosWatched = 0;
        std::int32_t timesBoosted = 0;
        std::int32_t tasksRespecced = 0;
        std::int32_t StoresMaxxed = 0;
        std::int32_t beltsPurchased = 0;
        std::int32_t displayCoinsTotal = 0;
        std::int32_t displayGemsTotal = 0;
        std::int32_t displayTimeTotal = 0;
        std::int32_t TraysPurchased = 0;
        std::int32_t ClickedDiscord = 0;
    };

    // The totals, read from the store on the first call; reads may come before Load().
    Totals& Loaded() const;
    std::int32_t ReadCount(const std::string& key) const;
    // Adds a positive amount to a saved counter (truncated, saturating) and writes it.
    void Add(std::int32_t& counter, const std::string& key, double amount);
    // The counting of Add, without the write; false when the amount counts nothing.
    bool Grow(std::int32_t& counter, double amount);
    void AddPerRecipe(PerRecipe kind, int id, std::int64_t amount = 1);
    // One recipe's count, or with id -1 the count of all recipes.
    std::int32_t Read(PerRecipe kind, int id) const;
    std::map<int, std::int32_t>& Counter(PerRecipe kind);
    const std::map<int, std::int32_t>& Counter(PerRecipe kind) const;
    void BuildAwardRows();

    // The store slots of the per-recipe counters, by kind and recipe id, made with the entries:
    // every finished bake counts, so each key is built and found once.
    std::array<std::vector<StoreSlot>, PER_RECIPE_COUNTERS> recipeSlots_;
    // The same for the coin total, which every sale adds to.
    StoreSlot totalCoinsSlot_;
    // Filled lazily by the first read or increase, which may be a const read.
    mutable Totals totals_;
    mutable bool totalsRead_ = false;
    bool panelStale_ = true;
    // What each of the panel's eight texts shows now; NaN until first written.
    static constexpr std::size_t PANEL_TOTALS = 8;
    std::array<double, PANEL_TOTALS> panelShown_ = {NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN};
    // The totals taken at the last step that found the panel stale, for the next Present.
    std::array<double, PANEL_TOTALS> panelDue_ = panelShown_;
    // The sum over all recipes of each per-recipe counter, kept as it grows: every bake counts and
    // the panel shows the sums.
    std::array<std::int64_t, PER_RECIPE_COUNTERS> sums_{};
    // The panel's texts and their totals now, in the order of panelShown_.
    std::array<Text*, PANEL_TOTALS> PanelTexts() const;
    std::array<double, PANEL_TOTALS> PanelTotals() const;
    void PaintPanel(const std::array<double, PANEL_TOTALS>& totals);
};
