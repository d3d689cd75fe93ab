#include "progress/StatsManager.h"

#include "frame/core/Log.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t COUNTER_MAX = std::numeric_limits<std::int32_t>::max();

constexpr const char* BAKED_KEY = "StatsMan_itemsBaked_id";
constexpr const char* BURNED_KEY = "StatsMan_itemsBurned_id";
constexpr const char* UNCOMMON_KEY = "StatsMan_itemsUncommon_id";
constexpr const char* RARES_KEY = "StatsMan_itemsRares_id";
constexpr const char* EPICS_KEY = "StatsMan_itemsEpics_id";
constexpr const char* LEGENDARIES_KEY = "StatsMan_itemsLegendaries_id";
constexpr const char* DISPLAYS_KEY = "StatsMan_itemsDisplays_id";
constexpr const char* COINS_KEY = "StatsMan_Totalcoins";
constexpr const char* BOOSTS_KEY = "StatsMan_boostsUsed_Id";
constexpr const char* MINUTES_KEY = "StatsMan_totalMinutes";
constexpr const char* GIFTS_KEY = "StatsMan_TotalGiftsUnlocked";
constexpr const char* GEMS_KEY = "StatsMan_Totalgems";
constexpr const char* CLAIMED_KEY = "StatsMan_AwardsClaimed";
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

std::int32_t Saturated(double total) {
    return total >= COUNTER_MAX ? COUNTER_MAX : static_cast<std::int32_t>(total);
}

} // namespace

// [SECTION] reading the saved counters

std::int32_t StatsManager::ReadCount(const std::string& key) const {
    const std::int32_t value = services().store.GetInt(key);
    if (value < 0) {
        services().log.Warning("StatsManager: the saved counter " + key + " is below 0; reading it as 0");
        return 0;
    }
    return value;
}

StatsManager::Totals& StatsManager::Loaded() const {
    if (totalsRead_) {
        return totals_;
    }
    totalsRead_ = true;
    const double coins = services().store.GetFloat(COINS_KEY);
    if (!std::isfinite(coins) || coins < 0) {
        services().log.Warning("StatsManager: the saved coin total is not a number of 0 or more; reading it as 0");
    } else {
        totals_.totalCoins = coins;
    }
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
    if (totals_.ClickedDiscord > 1) {
        services().log.Warning("StatsManager: the saved chat link flag is above 1; reading it as 1");
        totals_.ClickedDiscord = 1;
    }
    return totals_;
}

void StatsManager::InitDictionaries() {
    const int count = TaskMgr::Instance().RegularCount();
    for (int id = 0; id < count; ++id) {
        // Read when the entry is made, so that no increase can ever land on an unread 0.
        for (auto [counter, prefix] : {std::pair{&itemsBaked, BAKED_KEY}, {&itemsBurned, BURNED_KEY},
                                       {&numUncommons, UNCOMMON_KEY}, {&numRares, RARES_KEY},
                                       {&numEpics, EPICS_KEY}, {&numLegendaries, LEGENDARIES_KEY},
                                       {&displaysSold, DISPLAYS_KEY}}) {
            counter->try_emplace(id, ReadCount(StoreKey(prefix, id)));
        }
    }
    panelStale_ = true;
}

void StatsManager::Load() {
    BuildAwardRows();
    Loaded();
    LoadAllAwards();
    DistributeAwards();
}

// [SECTION] increases

void StatsManager::Add(std::int32_t& counter, const std::string& key, double amount) {
    // NaN fails this test too; counters only grow.
    if (!(amount >= 1)) {
        return;
    }
    counter = Saturated(static_cast<double>(counter) + std::trunc(amount));
    services().store.SetInt(key, counter);
    panelStale_ = true;
}

void StatsManager::AddPerRecipe(std::map<int, std::int32_t>& counter, const char* prefix, int id) {
    auto entry = counter.find(id);
    if (entry == counter.end()) {
        return;
    }
    Add(entry->second, StoreKey(prefix, id), 1);
}

void StatsManager::IncreaseItemsBaked(int id) { AddPerRecipe(itemsBaked, BAKED_KEY, id); }
void StatsManager::IncreaseItemsBurned(int id) { AddPerRecipe(itemsBurned, BURNED_KEY, id); }
void StatsManager::IncreaseNumUncommons(int id) { AddPerRecipe(numUncommons, UNCOMMON_KEY, id); }
void StatsManager::IncreaseNumRares(int id) { AddPerRecipe(numRares, RARES_KEY, id); }
void StatsManager::IncreaseNumEpics(int id) { AddPerRecipe(numEpics, EPICS_KEY, id); }
void StatsManager::IncreaseNumLegendaries(int id) { AddPerRecipe(numLegendaries, LEGENDARIES_KEY, id); }

void StatsManager::IncreaseNumDisplaysSold(int id) {
    services().log.Info("just sold a display of index:" + std::to_string(id));
    AddPerRecipe(displaysSold, DISPLAYS_KEY, id);
}

void StatsManager::IncreaseTotalCoins(float amount) {
    if (!(amount > 0) || !std::isfinite(amount)) {
        return;
    }
    Totals& totals = Loaded();
    totals.totalCoins += amount;
    services().store.SetFloat(COINS_KEY, static_cast<float>(totals.totalCoins));
    panelStale_ = true;
}

void StatsManager::IncreaseTimePlayedInMinutes(int timeSpent) {
    Add(Loaded().totalMinutes, MINUTES_KEY, timeSpent);
}
void StatsManager::IncreaseGiftsUnlocked() { Add(Loaded().TotalGiftsUnlocked, GIFTS_KEY, 1); }
void StatsManager::IncreaseTotalGems(int amount) { Add(Loaded().totalGems, GEMS_KEY, amount); }
void StatsManager::IncreaseAwardsClaimed() { Add(Loaded().AwardsClaimed, CLAIMED_KEY, 1); }

void StatsManager::IncreaseBoostsUsed(int boostID) {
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
    if (totals.ClickedDiscord == 1) {
        return;
    }
    totals.ClickedDiscord = 1;
    services().store.SetInt(DISCORD_KEY, 1);
}

// [SECTION] reads

std::int32_t StatsManager::Read(const std::map<int, std::int32_t>& counter, int id) {
    if (id != -1) {
        auto entry = counter.find(id);
        return entry == counter.end() ? 0 : entry->second;
    }
    double sum = 0;
    for (const auto& [index, count] : counter) {
        sum += count;
    }
    return Saturated(sum);
}

std::int32_t StatsManager::GetTotalGiftsUnlocked() const { return TaskMgr::Instance().GetActiveGifts(); }

std::int32_t StatsManager::GetBoostsUsed(int boostID) const {
    if (boostID < 0 || boostID >= NUM_BOOST_KINDS) {
        return 0;
    }
    return Loaded().boostsUsed[static_cast<std::size_t>(boostID)];
}

// [SECTION] the statistics panel

void StatsManager::ClickedStats() {
    panelStale_ = false;
    const std::array<std::pair<Text*, double>, PANEL_TOTALS> totals = {{
        {totalBaked, GetItemsBaked(-1)},
        {totalUncommons, GetNumUncommons(-1)},
        {totalRares, GetNumRares(-1)},
        {totalEpics, GetNumEpics(-1)},
        {totalLegendaries, GetNumLegendaries(-1)},
        {totalburned, GetItemsBurned(-1)},
        {totalGold, GetTotalCoins()},
        {TimesPrestiged, GameMgr::Instance().TimesPrestiged},
    }};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const auto [text, amount] = totals[i];
        // Formatting is the costly part, and a bake changes one or two of the eight.
        if (text && !(panelShown_[i] == amount)) {
            panelShown_[i] = amount;
            text->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(amount)));
        }
    }
}

void StatsManager::FixedUpdate() {
    // The prestige count only changes with a scene reload, which builds a new panel.
    if (panelStale_) {
        ClickedStats();
    }
}
