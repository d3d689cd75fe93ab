/*
 * Keeps the lifetime counters in memory and writes each change through to the key-value store.
 * Single totals sit in totals_, which Loaded() fills on first use; per-recipe counts sit in maps,
 * each with a store slot and a share in a running sum, all made by InitDictionaries().
 * Whole-number increases pass through Grow, which also marks the statistics panel stale.
 * FixedUpdate then takes a snapshot of the panel's totals, and Present paints the texts that
 * differ from it.
 */
#include "progress/StatsManager.h"

#include "frame/core/Log.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SavedRangeCheck.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t COUNTER_MAX = std::numeric_limits<std::int32_t>::max();

// The key prefixes of the per-recipe counters, in the order of StatsManager::PerRecipe.
constexpr std::array<const char*, 7> PER_RECIPE_KEYS = {
    "StatsMan_itemsBaked_id", "StatsMan_itemsBurned_id",      "StatsMan_itemsUncommon_id", "StatsMan_itemsRares_id",
    "StatsMan_itemsEpics_id", "StatsMan_itemsLegendaries_id", "StatsMan_itemsDisplays_id"};
// These strings name the saved data, so changing one leaves the player's count behind under the
// old name. They share the prefix "StatsMan_", which SavedRangeOf relies on to recognise them.
constexpr const char* COINS_KEY = "StatsMan_Totalcoins";
constexpr const char* BOOSTS_KEY = "StatsMan_boostsUsed_Id";
constexpr const char* MINUTES_KEY = "StatsMan_totalMinutes";
constexpr const char* GIFTS_KEY = "StatsMan_TotalGiftsUnlocked";
constexpr const char* GEMS_KEY = "StatsMan_Totalgems";
constexpr const char* CLAIMED_KEY = "StatsMan_AwardsClaimed";
// StatisticsSeam writes under this same key, as it does for the maxed stores and the chat link, so
// the spelling must agree in both places for the counts to carry over.
constexpr const char* HOURLY_KEY = "StatsMan_hourlyVideosWatched";
constexpr const char* BOOSTED_KEY = "StatsMan_TimesBoosted";
constexpr const char* RESPECS_KEY = "StatsMan_tasksRespecced";
constexpr const char* MAXXED_KEY = "StatsMan_StoresMaxxed";
constexpr const char* BELTS_KEY = "StatsMan_beltsPurchased";
constexpr const char* DISPLAY_COINS_KEY = "StatsMan_displayCoinsTotal";
constexpr const char* DISPLAY_GEMS_KEY = "StatsMan_displayGemsTotal";
constexpr const char* DISPLAY_TIME_KEY = "StatsMan_displayTimeTotal";
constexpr const char* TRAYS_KEY = "StatsMan_TraysPurchased";
constexpr const char* DISCORD_KEY = "StatsMan_ClickedDiscord";

// The comparison comes before the cast because a double beyond the int32 range has no defined
// conversion. The int32 maximum is exact in double, so the limit itself is not rounded.
std::int32_t Saturated(double total) {
    return total >= COUNTER_MAX ? COUNTER_MAX : static_cast<std::int32_t>(total);
}

// The counters are read as 0 when below it, the chat link flag as 1 when above it; the coin total
// must be a number of 0 or more.
constexpr std::array<SavedRange, 3> STATS_RANGES{{
    {"StatsMan_ClickedDiscord", 0, 1},
    {"StatsMan_Totalcoins", 0, std::numeric_limits<float>::max()},
    {"StatsMan_", 0, COUNTER_MAX},
}};

} // namespace

// A key for which KeyRange finds no entry but which has the common prefix gets the last table
// entry, the plain counter range. That entry must therefore stay last in STATS_RANGES. A key that
// matches neither way gives null.
const SavedRange* StatsManager::SavedRangeOf(std::string_view key) {
    if (const SavedRange* fixed = KeyRange(STATS_RANGES, key)) {
        return fixed;
    }
    return key.starts_with("StatsMan_") ? &STATS_RANGES.back() : nullptr;
}

// [SECTION] reading the saved counters

std::int32_t StatsManager::ReadCount(const std::string& key) const {
    // A negative value is not repaired in the store, only read as 0. The next increase writes over
    // it: a saved -5 followed by an increase of 1 stores 1.
    const std::int32_t value = services().store.GetInt(key);
    if (value < 0) {
        services().log.Warning("StatsManager: the saved counter " + key + " is below 0; reading it as 0");
        return 0;
    }
    return value;
}

StatsManager::StatsManager() : totalCoinsSlot_(COINS_KEY) {}

StatsManager::Totals& StatsManager::Loaded() const {
    if (totalsRead_) {
        return totals_;
    }
    // From here on the store is not read again for these totals, so increases made in memory are
    // not replaced by a second load.
    totalsRead_ = true;
    const double coins = services().store.GetFloat(COINS_KEY);
    // The test for finiteness is needed beside the sign test because NaN is not below 0. A refused
    // value leaves the total at its initial 0.
    if (!std::isfinite(coins) || coins < 0) {
        services().log.Warning("StatsManager: the saved coin total is not a number of 0 or more; reading it as 0");
    } else {
        totals_.totalCoins = coins;
    }
    // Pairs each field with its key so that one loop loads them. A new counter in Totals needs a
    // row here; otherwise it starts from 0 in each session and its first increase overwrites the
    // saved count.
    const std::pair<std::int32_t Totals::*, const char*> counters[] = {
        {&Totals::totalMinutes, MINUTES_KEY},         {&Totals::TotalGiftsUnlocked, GIFTS_KEY},
        {&Totals::totalGems, GEMS_KEY},               {&Totals::AwardsClaimed, CLAIMED_KEY},
        {&Totals::hourlyVideosWatched, HOURLY_KEY},   {&Totals::timesBoosted, BOOSTED_KEY},
        {&Totals::tasksRespecced, RESPECS_KEY},       {&Totals::StoresMaxxed, MAXXED_KEY},
        {&Totals::beltsPurchased, BELTS_KEY},         {&Totals::displayCoinsTotal, DISPLAY_COINS_KEY},
        {&Totals::displayGemsTotal, DISPLAY_GEMS_KEY}, {&Totals::displayTimeTotal, DISPLAY_TIME_KEY},
        {&Totals::TraysPurchased, TRAYS_KEY},         {&Totals::ClickedDiscord, DISCORD_KEY},
    };
    for (const auto& [field, key] : counters) {
        totals_.*field = ReadCount(key);
    }
    for (int i = 0; i < NUM_BOOST_KINDS; ++i) {
        totals_.boostsUsed[static_cast<std::size_t>(i)] = ReadCount(StoreKey(BOOSTS_KEY, i));
    }
    // ReadCount limits only the lower end, while ClickedJoinDiscord compares the flag with exactly
    // 1. A saved 7 becomes 1 in memory; the store keeps its value.
    if (totals_.ClickedDiscord > 1) {
        services().log.Warning("StatsManager: the saved chat link flag is above 1; reading it as 1");
        totals_.ClickedDiscord = 1;
    }
    return totals_;
}

// May run again: existing entries keep their counts and only new ids are added.
void StatsManager::InitDictionaries() {
    const int count = TaskMgr::Instance().RegularCount();
    for (int id = 0; id < count; ++id) {
        for (std::size_t kind = 0; kind < PER_RECIPE_COUNTERS; ++kind) {
            std::vector<StoreSlot>& slots = recipeSlots_[kind];
            // Ids ascend from 0, so a slot is missing exactly when the vector's size equals the
            // id. This keeps each slot at the index of its recipe id, as AddPerRecipe expects.
            if (slots.size() == static_cast<std::size_t>(id)) {
                slots.emplace_back(StoreKey(PER_RECIPE_KEYS[kind], id));
            }
            // Read when the entry is made, so that no increase can ever land on an unread 0.
            const std::int32_t saved = ReadCount(slots[static_cast<std::size_t>(id)].key());
            // try_emplace does not touch an existing count, and the sum grows only for an entry
            // just made. Saved counts 5, 0 and 7 give a sum of 12, and a second run leaves it at
            // 12.
            if (auto [entry, made] = Counter(static_cast<PerRecipe>(kind)).try_emplace(id, saved); made) {
                sums_[kind] += entry->second;
            }
        }
    }
    // The sums above change without going through Grow, so the panel has to be marked here.
    panelStale_ = true;
}

void StatsManager::Load() {
    BuildAwardRows();
    // Called for its effect alone: it reads the totals now unless an earlier getter or increase
    // already did.
    Loaded();
    LoadAllAwards();
    DistributeAwards();
}

// [SECTION] increases

bool StatsManager::Grow(std::int32_t& counter, double amount) {
    // NaN fails this test too; counters only grow.
    if (!(amount >= 1)) {
        return false;
    }
    // An amount of 2.7 adds 2. A counter at 2,147,483,646 given 5 stops at 2,147,483,647, because
    // the addition runs in double and is limited afterwards.
    counter = Saturated(static_cast<double>(counter) + std::trunc(amount));
    panelStale_ = true;
    return true;
}

// The counter must already hold its saved value, since the grown value replaces the stored one.
// Callers ensure this by taking the reference from Loaded().
void StatsManager::Add(std::int32_t& counter, const std::string& key, double amount) {
    if (Grow(counter, amount)) {
        services().store.SetInt(key, counter);
    }
}

void StatsManager::AddPerRecipe(PerRecipe kind, int id, std::int64_t amount) {
    std::map<int, std::int32_t>& counter = Counter(kind);
    auto entry = counter.find(id);
    // The entries and their slots are made together, for the ids 0..N-1 alone.
    if (entry == counter.end()) {
        return;
    }
    std::int32_t& count = entry->second;
    // Grow changes the count through the reference, so the old value has to be copied first.
    const std::int32_t before = count;
    if (!Grow(count, static_cast<double>(amount))) {
        return;
    }
    // The sum takes what the counter really gained, not the amount asked for. A count of
    // 2,147,483,640 given 10 gains 7, and adding 10 would make the sum drift from its parts.
    sums_[kind] += count - before;
    services().store.SetValue(recipeSlots_[kind][static_cast<std::size_t>(id)], count);
}

void StatsManager::IncreaseItemsBaked(int id, std::int64_t amount) { AddPerRecipe(BAKED, id, amount); }
void StatsManager::IncreaseItemsBurned(int id, std::int64_t amount) { AddPerRecipe(BURNED, id, amount); }
void StatsManager::IncreaseNumUncommons(int id, std::int64_t amount) { AddPerRecipe(UNCOMMONS, id, amount); }
void StatsManager::IncreaseNumRares(int id, std::int64_t amount) { AddPerRecipe(RARES, id, amount); }
void StatsManager::IncreaseNumEpics(int id, std::int64_t amount) { AddPerRecipe(EPICS, id, amount); }
void StatsManager::IncreaseNumLegendaries(int id, std::int64_t amount) { AddPerRecipe(LEGENDARIES, id, amount); }

void StatsManager::IncreaseNumDisplaysSold(int id) {
    // The line is logged even for an id that AddPerRecipe then ignores.
    services().log.Info("just sold a display of index:" + std::to_string(id));
    AddPerRecipe(DISPLAYS, id);
}

void StatsManager::IncreaseTotalCoins(float amount) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative amounts;
    // infinity needs its own test. Grow is not used because it would drop fractions, which count
    // for coins.
    if (!(amount > 0) || !std::isfinite(amount)) {
        return;
    }
    Totals& totals = Loaded();
    totals.totalCoins += amount;
    // Only the stored copy is rounded to float. Adding 1 to 16,777,216 in float changes nothing,
    // but the double in memory reaches 16,777,217 and goes on collecting small credits. A new
    // session starts from the rounded value.
    services().store.SetValue(totalCoinsSlot_, static_cast<float>(totals.totalCoins));
    panelStale_ = true;
}

void StatsManager::IncreaseTimePlayedInMinutes(int timeSpent) {
    Add(Loaded().totalMinutes, MINUTES_KEY, timeSpent);
}
void StatsManager::IncreaseGiftsUnlocked() { Add(Loaded().TotalGiftsUnlocked, GIFTS_KEY, 1); }
void StatsManager::IncreaseTotalGems(int amount) { Add(Loaded().totalGems, GEMS_KEY, amount); }
void StatsManager::IncreaseAwardsClaimed() { Add(Loaded().AwardsClaimed, CLAIMED_KEY, 1); }

void StatsManager::IncreaseBoostsUsed(int boostID) {
    // The id is both an array index and part of the store key, so it is tested before either use.
    if (boostID < 0 || boostID >= NUM_BOOST_KINDS) {
        return;
    }
    Add(Loaded().boostsUsed[static_cast<std::size_t>(boostID)], StoreKey(BOOSTS_KEY, boostID), 1);
}

void StatsManager::IncreaseHourlyVideosWatched() {
    Add(Loaded().hourlyVideosWatched, HOURLY_KEY, 1);
}
void StatsManager::IncreaseTimesBoosted() { Add(Loaded().timesBoosted, BOOSTED_KEY, 1); }
void StatsManager::IncreaseTasksRespecced() { Add(Loaded().tasksRespecced, RESPECS_KEY, 1); }
void StatsManager::IncreaseStoresMaxxed() { Add(Loaded().StoresMaxxed, MAXXED_KEY, 1); }
void StatsManager::IncreaseBeltsPurchased() { Add(Loaded().beltsPurchased, BELTS_KEY, 1); }
void StatsManager::IncreaseDisplayCoinsTotal(float amount) {
    // Fractions are dropped per call, not carried over: two amounts of 1.5 add 2.
    Add(Loaded().displayCoinsTotal, DISPLAY_COINS_KEY, amount);
}
void StatsManager::IncreaseDisplayGemsTotal(int amount) {
    Add(Loaded().displayGemsTotal, DISPLAY_GEMS_KEY, amount);
}
void StatsManager::IncreaseDisplayTimeTotal(int amount) {
    Add(Loaded().displayTimeTotal, DISPLAY_TIME_KEY, amount);
}
void StatsManager::IncreaseTraysPurchased() { Add(Loaded().TraysPurchased, TRAYS_KEY, 1); }

void StatsManager::ClickedJoinDiscord() {
    Totals& totals = Loaded();
    // This is a flag, not a count, so it does not go through Add, which would push it past 1.
    // Further clicks write nothing.
    if (totals.ClickedDiscord == 1) {
        return;
    }
    totals.ClickedDiscord = 1;
    services().store.SetInt(DISCORD_KEY, 1);
}

// [SECTION] reads

std::int32_t StatsManager::Read(PerRecipe kind, int id) const {
    // Only -1 asks for the sum; another id without an entry, negative or too large, gives 0.
    if (id != -1) {
        const std::map<int, std::int32_t>& counter = Counter(kind);
        auto entry = counter.find(id);
        return entry == counter.end() ? 0 : entry->second;
    }
    // The sum is kept in 64 bits and limited only on reading: two recipes at the int32 maximum sum
    // to 4,294,967,294 and read as 2,147,483,647.
    return Saturated(static_cast<double>(sums_[kind]));
}

const std::map<int, std::int32_t>& StatsManager::Counter(PerRecipe kind) const {
    // Made once: every finished bake asks for a counter.
    static constexpr std::array<std::map<int, std::int32_t> StatsManager::*, PER_RECIPE_COUNTERS> COUNTERS = {
        &StatsManager::itemsBaked, &StatsManager::itemsBurned, &StatsManager::numUncommons, &StatsManager::numRares,
        &StatsManager::numEpics,   &StatsManager::numLegendaries, &StatsManager::displaysSold};
    // The table is indexed by the enum value, so PerRecipe, this table and PER_RECIPE_KEYS must
    // keep the same order, or a count would be saved under another counter's key.
    return this->*COUNTERS[kind];
}

std::map<int, std::int32_t>& StatsManager::Counter(PerRecipe kind) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting const away is allowed because this object is not const here.
    return const_cast<std::map<int, std::int32_t>&>(std::as_const(*this).Counter(kind));
}

// Asks the recipe book for the present number, so IncreaseGiftsUnlocked does not change this
// result.
std::int32_t StatsManager::GetTotalGiftsUnlocked() const { return TaskMgr::Instance().GetActiveGifts(); }

std::int32_t StatsManager::GetBoostsUsed(int boostID) const {
    if (boostID < 0 || boostID >= NUM_BOOST_KINDS) {
        return 0;
    }
    return Loaded().boostsUsed[static_cast<std::size_t>(boostID)];
}

// [SECTION] the statistics panel

std::array<Text*, StatsManager::PANEL_TOTALS> StatsManager::PanelTexts() const {
    // The order must match PanelTotals position by position. It differs from PerRecipe: burned
    // items come sixth here.
    return {totalBaked, totalUncommons, totalRares, totalEpics, totalLegendaries, totalburned, totalGold, TimesPrestiged};
}

std::array<double, StatsManager::PANEL_TOTALS> StatsManager::PanelTotals() const {
    const std::int32_t counts[] = {GetItemsBaked(-1), GetNumUncommons(-1),   GetNumRares(-1),
                                   GetNumEpics(-1),   GetNumLegendaries(-1), GetItemsBurned(-1)};
    std::array<double, PANEL_TOTALS> totals{};
    std::copy(std::begin(counts), std::end(counts), totals.begin());
    // The six counts above fill positions 0 to 5; these two complete the eight.
    totals[6] = GetTotalCoins();
    totals[7] = GameMgr::Instance().TimesPrestiged;
    return totals;
}

// panelShown_ starts as NaN, which equals nothing, so each wired text is written the first time
// even when its total is 0. An unwired text is skipped without being recorded as shown, so it
// would still be painted if it were wired later.
void StatsManager::PaintPanel(const std::array<double, PANEL_TOTALS>& totals) {
    const std::array<Text*, PANEL_TOTALS> texts = PanelTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Formatting is the costly part, and a bake changes one or two of the eight.
        if (texts[i] && !(panelShown_[i] == totals[i])) {
            panelShown_[i] = totals[i];
            texts[i]->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(totals[i])));
        }
    }
}

// Paints at once instead of waiting for a step. Clearing the flag saves a repeat at the next step,
// and renewing panelDue_ keeps a Present still to come from painting older totals.
void StatsManager::ClickedStats() {
    panelStale_ = false;
    panelDue_ = PanelTotals();
    PaintPanel(panelDue_);
}

void StatsManager::FixedUpdate() {
    // The prestige count only changes with a scene reload, which builds a new panel.
    if (panelStale_) {
        // However many increases came since the last step, they cost one snapshot and one request
        // to present.
        panelStale_ = false;
        panelDue_ = PanelTotals();
        scene().RequestPresent(*this);
    }
}

// Paints the snapshot, not the live counters; an increase made after the step shows after the next
// one.
void StatsManager::Present() { PaintPanel(panelDue_); }

