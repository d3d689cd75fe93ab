/*
 * Checks a save text from outside, sums it up for the player and swaps it in for the running save.
 * Check yields either values or a refusal, and Replace relies on that, as it does not check again.
 * The store is overwritten by the function handed to the scene load, not by Replace directly.
 */
#include "shell/SaveTransfer.h"

#include "frame/services/LocalClock.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SaveBackups.h"
#include "frame/store/SavedRangeCheck.h"
#include "inventory/Display.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"
#include "shell/SaveMgr.h"
#include "wallet/FinanceMgr.h"

#include <array>

namespace SaveTransfer {
namespace {

// Every owner of saved keys that reads them through a range table.
constexpr std::array<SavedRangeLookup, 7> OWNERS{
    &FinanceMgr::SavedRangeOf,   &GameMgr::SavedRangeOf, &SaveMgr::SavedRangeOf,      &Task::SavedRangeOf,
    &InventoryMgr::SavedRangeOf, &Display::SavedRangeOf, &StatsManager::SavedRangeOf,
};

// A missing key or a value of another type reads as zero, so a sparse save can still be summed up.
template <class T> T Held(const SaveText::Values& values, const char* key) {
    const auto at = values.find(key);
    const T* value = at == values.end() ? nullptr : std::get_if<T>(&at->second);
    return value ? *value : T{};
}

} // namespace

Offered Check(std::string_view text) {
    SaveText::Reading reading = SaveText::Read(text);
    if (!reading.refusal.empty()) {
        return {{}, std::move(reading.refusal)};
    }
    // Ranges are looked at only once the text was read without a refusal.
    const std::string outside = CheckSavedRanges(reading.values, OWNERS);
    if (!outside.empty()) {
        return {{}, "This save holds a value no game of ours writes: " + outside + " Nothing was imported."};
    }
    return {std::move(reading.values), ""};
}

std::string Summary(const SaveText::Values& values) {
    return FinanceMgr::GetCurrencyString(Held<float>(values, FinanceMgr::COINS_KEY)) + " coins, " +
           std::to_string(Held<std::int32_t>(values, FinanceMgr::GEMS_KEY)) + " gems";
}

void Replace(const Services& services, SaveText::Values values) {
    KeyValueStore& store = services.store;
    // The backup is taken first, while the store still holds the old bakery. SaveMgr starts the
    // cancelled minute stamp again when it comes up after the reload.
    SaveBackups::Take(store, SaveBackups::BEFORE_IMPORT, services.clock.LocalNow());
    SaveMgr::Instance().CancelTimeStamps();
    NotificationManager::Instance().CancelAll();
    GameMgr::Instance().LoadYourAsyncScene([&store, values = std::move(values)] { store.ReplaceAll(values); });
}

} // namespace SaveTransfer
