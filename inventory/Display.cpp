/*
 * Keeps one display case in step with its panels and its saved fields. Init shows the case as
 * locked, and Load builds on that look, so Init has to run first. The dessert itself is held by
 * the InventoryItem on itemGO, while the times and rewards of its sale are fields of the case.
 * Unlock and Remove write the changed state at once through Save; CollectReward pays out and then
 * empties the case through Remove.
 */
#include "inventory/Display.h"

#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SavedReader.h"
#include "frame/core/Log.h"
#include "frame/services/Services.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Text.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryMgr.h"
#include "inventory/Shown.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Quality.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"
#include "wallet/FinanceMgr.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A display case's saved fields (under "Display_" + name + "_" + index + "_" + field) and the
// ranges they are read in. The multipliers are checked on their own: only a positive one will do.
// A time outside every date is taken as tick 0.
constexpr std::array<SavedRange, 6> DISPLAY_RANGES{{
    {"StartTimeAsTicks", 0, 3155378975999999999.0, OutOfRange::Default}, // up to the last tick of 9999
    {"sellTimeAsTicks", 0, 3155378975999999999.0, OutOfRange::Default},
    {"GemRewards", 0, 1'000'000},
    {"CoinRewards", 0, std::numeric_limits<float>::max()},
    {"DisplayedItemquality", UNCOMMON, LEGENDARY},
    {"DisplayedItemIndex", 0, 1'000'000},
}};

template <std::size_t N> consteval const SavedRange& R(const char (&field)[N]) { return RangeOf(DISPLAY_RANGES, field); }

// A float as printf's general form shows it with a float's seven significant digits: 2500,
// 1000000, 1.5e+07.
std::string PlainFloat(float value) {
    // The longest result has a sign, seven digits, a point and an exponent such as e+38, 13
    // characters in all, so 32 leaves room.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

} // namespace

// Name and index are part of the key, so changing either cuts the case off from its saved state.
// For Name "Oak" and index 2, the field hasItem is kept under "Display_Oak_2_hasItem".
std::string Display::KeyOf(const std::string& field) const {
    return StoreKey("Display_", Name, "_", index, "_", field);
}

// Holds the index but not the name, so cases with the same index would share this setting.
std::string Display::MinimizedKey() const { return StoreKey("Display+ ", index, "Minimized"); }

InventoryItem* Display::Entry() const { return itemGO ? itemGO->GetBehaviour<InventoryItem>() : nullptr; }

void Display::SetArrow(const Color& color) {
    if (MinimizeArrow) {
        MinimizeArrow->SetColor(color);
    }
}

void Display::ShowHolding() {
    SetShown(MainGO, true);
    SetShown(itemGO, true);
    SetShown(EmptyGO, false);
}

// ---- start-up and saved state ----

void Display::Init() {
    GemRewards = 0;
    CoinRewards = 0;
    SetShown(LockedGO, true);
    for (GameObject* hidden : {MainGO, itemGO, EmptyGO, ClaimGO, ProgressHeaderObject}) {
        SetShown(hidden, false);
    }
    if (GemCostText) {
        GemCostText->SetText(std::to_string(gemCost));
    }
    if (CoinCostText) {
        CoinCostText->SetText(PlainFloat(coinCost));
    }
}

// A rejected value leaves the authored one in use. The finite check is needed besides the sign
// check, because NaN fails every comparison and would slip past a test for zero or less.
float Display::ReadMultiplier(const std::string& field, float authored) const {
    const float stored = services().store.GetFloat(KeyOf(field));
    // The selling time is divided by one of them: only a positive number will do.
    if (!std::isfinite(stored) || stored <= 0) {
        services().log.Warning("display case " + Name + ": stored " + field + " is not a positive number; kept " +
                               PlainFloat(authored));
        return authored;
    }
    return stored;
}

void Display::Load() {
    const KeyValueStore& store = services().store;
    if (!store.GetFlag(KeyOf("unlocked"))) {
        return;
    }
    SetShown(LockedGO, false);
    SetShown(EmptyGO, true);
    unlocked = true;
    rewardMultiplier = ReadMultiplier("rewardMultiplier", rewardMultiplier);
    speedMultiplier = ReadMultiplier("speedMultiplier", speedMultiplier);
    if (!store.GetFlag(KeyOf("hasItem"))) {
        return;
    }
    ShowHolding();
    hasItem = true;
    const SavedReader saved(store, services().log);
    // The times and rewards are restored before the dessert is looked up, so they stay in place
    // even when the lookup below fails.
    StartTimeAsTicks = saved.Ticks(KeyOf("StartTimeAsTicks"), R("StartTimeAsTicks"), 0).value_or(0);
    sellTimeAsTicks = saved.Ticks(KeyOf("sellTimeAsTicks"), R("sellTimeAsTicks"), 0).value_or(0);
    GemRewards = saved.Int(KeyOf("GemRewards"), R("GemRewards"));
    CoinRewards = saved.Float(KeyOf("CoinRewards"), R("CoinRewards"), 0);
    AnnounceReward();
    InventoryItem* entry = Entry();
    if (!entry) {
        return;
    }
    entry->quality = saved.Int(KeyOf("DisplayedItemquality"), R("DisplayedItemquality"), UNCOMMON);
    entry->Name = store.GetString(KeyOf("DisplayedItemName"));
    entry->ItemIndex = saved.Int(KeyOf("DisplayedItemIndex"), R("DisplayedItemIndex"));
    const Task* station = TaskMgr::Instance().GetTaskByName(entry->Name);
    // Without its recipe the case still counts as full: hasItem and the saved name stay, and the
    // next Save writes them back.
    if (!station) {
        services().log.Warning("couldn't find item to load of :" + entry->Name + " for the display case");
        return;
    }
    InventoryMgr::Instance().PopulateItemStats(*itemGO, *station, entry->quality);
    ShowHolding();
}

void Display::Save() {
    KeyValueStore& store = services().store;
    store.SetFlag(KeyOf("unlocked"), unlocked);
    if (!unlocked) {
        return;
    }
    store.SetFloat(KeyOf("rewardMultiplier"), rewardMultiplier);
    store.SetFloat(KeyOf("speedMultiplier"), speedMultiplier);
    store.SetFlag(KeyOf("hasItem"), hasItem);
    const InventoryItem* entry = Entry();
    // An empty case leaves the old item fields in the store; Load does not reach them, because it
    // stops at the hasItem flag.
    if (!hasItem || !entry) {
        return;
    }
    store.SetTicks(KeyOf("StartTimeAsTicks"), StartTimeAsTicks);
    store.SetTicks(KeyOf("sellTimeAsTicks"), sellTimeAsTicks);
    store.SetInt(KeyOf("GemRewards"), GemRewards);
    store.SetFloat(KeyOf("CoinRewards"), CoinRewards);
    store.SetInt(KeyOf("DisplayedItemquality"), entry->quality);
    store.SetString(KeyOf("DisplayedItemName"), entry->Name);
    store.SetInt(KeyOf("DisplayedItemIndex"), entry->ItemIndex);
}

// ---- state changes ----

void Display::Unlock() {
    // No cost is taken here; only the state changes.
    for (GameObject* hidden : {MainGO, LockedGO, itemGO}) {
        SetShown(hidden, false);
    }
    SetShown(EmptyGO, true);
    unlocked = true;
    Save();
}

void Display::Remove(bool BackOut) {
    // The dessert goes back to the inventory before the case is cleared; with BackOut false, as
    // after a sale, it is not returned.
    if (const InventoryItem* entry = Entry(); BackOut && entry) {
        InventoryMgr::Instance().AddItem(*entry);
    }
    SetShown(EmptyGO, true);
    // The claim area goes too: a dessert taken back after its sale must leave no reward to
    // press, and the next sale fills the area only while it is hidden.
    for (GameObject* hidden : {itemGO, MainGO, ClaimGO}) {
        SetShown(hidden, false);
    }
    hasItem = false;
    StartTimeAsTicks = 0;
    sellTimeAsTicks = 0;
    GemRewards = 0;
    CoinRewards = 0;
    // Withdrawn once this case is empty, so that it goes again for the other cases still selling.
    NotificationManager::Instance().CancelDisplayNotif();
    // Saved after the reset, so that the store holds an empty case and a later Load does not bring
    // the dessert back.
    Save();
    InventoryMgr::Instance().ClearDisplayNotif();
}

void Display::CollectReward() {
    SetShown(ClaimGO, false);
    FinanceMgr& wallet = FinanceMgr::Instance();
    // A sale pays in one currency: with 3 gems and 500 coins set, only the 3 gems are paid.
    if (GemRewards > 0) {
        StatsManager::Instance().IncreaseDisplayGemsTotal(GemRewards);
        wallet.AddGems(GemRewards, false);
    } else {
        StatsManager::Instance().IncreaseDisplayCoinsTotal(CoinRewards);
        wallet.AddCoins(CoinRewards, false);
    }
    // Has to come before Remove, which sets both times to 0. It counts the span between the two
    // times, not the time until the tap: 90 minutes apart gives 90, even when collected the next
    // day.
    StatsManager::Instance().IncreaseDisplayTimeTotal(static_cast<int>(WholeMinutes(sellTimeAsTicks - StartTimeAsTicks)));
    // Only indices below RegularCount are counted per recipe; a dessert at or above it still pays
    // out and adds to the totals.
    if (const InventoryItem* entry = Entry(); entry && entry->ItemIndex < TaskMgr::Instance().RegularCount()) {
        StatsManager::Instance().IncreaseNumDisplaysSold(entry->ItemIndex);
    }
    SetArrow(WhiteColor);
    Remove(false);
}

void Display::Minimize() {
    minimized = !minimized;
    SetShown(ProgressHeaderObject, minimized);
    if (Body) {
        Body->SetLocalScale(minimized ? MinimizedScale : MaximizedScale);
    }
    SetArrow(minimized && hasItem ? GreenColor : WhiteColor);
    // Kept under its own key and written at once; Save and Load do not touch it.
    services().store.SetInt(MinimizedKey(), minimized ? 1 : 0);
    // The new scale changes the room the body takes, so the layout has to be worked out again.
    InventoryMgr::Instance().PositionDisplaysAndTrays();
}

void Display::GoToInventory() { GameMgr::Instance().InventoryClicked(false); }
