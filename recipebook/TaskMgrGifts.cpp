// Gift and event recipes: the two gift boxes paid with gems, the weighted draw, and the lists
// and counts of owned gift and event recipes.
#include "recipebook/TaskMgr.h"

#include "frame/core/GameObject.h"
#include "frame/core/Log.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Image.h"
#include "gifts/EventMgr.h"
#include "gifts/GiftUnboxing.h"
#include "progress/StatsManager.h"
#include "recipes/Task.h"
#include "wallet/FinanceMgr.h"

#include <cmath>
#include <limits>

void TaskMgr::BuyGift() {
    if (!CanDraw(false, GiftTasks)) {
        services().log.Warning("The gift box has no recipe to draw; no gems were asked for");
        return;
    }
    FinanceMgr& wallet = FinanceMgr::Instance();
    if (wallet.GetGems() < GIFT_PRICE) {
        wallet.ShowNotEnoughGems();
        return;
    }
    // The draw waits in the callback, which captures this, so the book must still exist when the
    // confirmation is answered.
    wallet.SubtractGems(
        GIFT_PRICE, [this] { BuyGiftConfirmed(); }, false);
}

void TaskMgr::BuyGiftConfirmed() {
    CommonGiftPurchase(false, GiftTasks);
    // The recount reads saved flags; it sees a new recipe because CommonGiftPurchase has saved the
    // drawn station by now.
    WriteGiftsText();
}

void TaskMgr::BuyEventGift() {
    if (!EventMgr::Instance().isEventActive) {
        services().log.Warning("No event runs, so there is no event gift to buy");
        return;
    }
    if (!CanDraw(true, EventTasks)) {
        services().log.Warning("The event gift box has no recipe to draw; no gems were asked for");
        return;
    }
    FinanceMgr& wallet = FinanceMgr::Instance();
    if (wallet.GetGems() < EVENT_GIFT_PRICE) {
        wallet.ShowNotEnoughGems();
        return;
    }
    wallet.SubtractGems(
        EVENT_GIFT_PRICE, [this] { BuyEventGiftConfirmed(); }, false);
}

void TaskMgr::BuyEventGiftConfirmed() {
    CommonGiftPurchase(true, EventTasks);
    EventMgr::Instance().UpdateTexts();
}

std::vector<Task*> TaskMgr::Eligible(bool isEvent, const std::map<int, Task*>& FullTasks) const {
    const EventSO* event = EventMgr::Instance().currEvent;
    std::vector<Task*> eligible;
    // Must come before the loop, which reads the event's group for every station of an event box.
    if (isEvent && !event) {
        return eligible;
    }
    for (const auto& [index, station] : FullTasks) {
        if (!isEvent || static_cast<int>(station->taskData->group) == event->GroupType) {
            eligible.push_back(station);
        }
    }
    return eligible;
}

// Adds the weights in the same order and type as DrawFor, so its last running sum equals this
// total.
float TaskMgr::TotalWeight(const std::vector<Task*>& eligible) {
    float total = 0;
    for (const Task* station : eligible) {
        total += station->taskData->GiftChance;
    }
    return total;
}

bool TaskMgr::CanDraw(bool isEvent, const std::map<int, Task*>& FullTasks) const {
    // The draw takes a whole number from 1 up to the whole part of the total, excluded.
    return TotalWeight(Eligible(isEvent, FullTasks)) >= 2;
}

void TaskMgr::ShowEventFilter(bool shown) {
    if (Image* button = FilterButtons[EVENTS]) {
        button->gameObject().SetActive(shown);
    }
    // Left on the event filter with no event running, Parked would park every station and the list
    // would be empty.
    if (!shown && SortState == EVENTS) {
        SortByAll();
    }
}

Task* TaskMgr::DrawFor(const std::vector<Task*>& eligible, int x) {
    float sum = 0;
    for (Task* station : eligible) {
        sum += station->taskData->GiftChance;
        // With weights 2, 3 and 5, x runs from 1 to 9: 1 draws the first station, 2 to 4 the
        // second, 5 to 9 the third. A station of weight 0 never lifts the sum, so it is never
        // drawn.
        if (sum > static_cast<float>(x)) {
            return station;
        }
    }
    return nullptr;
}

void TaskMgr::CommonGiftPurchase(bool isEvent, std::map<int, Task*>& FullTasks) {
    const std::vector<Task*> eligible = Eligible(isEvent, FullTasks);
    const float total = TotalWeight(eligible);
    // Eligibility is worked out afresh here, apart from the check made before paying. Below 2 the
    // range from 1 would hold no number; the negated form also turns away a NaN total.
    if (!(total >= 2)) {
        return;
    }
    // Capped in double, which holds the largest int exactly, so the cast below can't overflow on a
    // huge total.
    const double whole = std::min<double>(std::floor(total), std::numeric_limits<int>::max());
    Task* drawn = DrawFor(eligible, services().random.Range(1, static_cast<int>(whole)));
    if (!drawn) {
        return;
    }
    // Shown first, because ForceUpdateTasks below skips stations whose canvas is disabled.
    drawn->TaskCanvas->SetEnabled(true);
    // Remembered before Purchased changes, since the popup needs to know whether the recipe was
    // owned before this draw.
    const bool duplicate = drawn->Purchased;
    if (duplicate) {
        drawn->AddGiftLevel();
        drawn->Save();
    } else {
        drawn->Purchased = true;
        StatsManager::Instance().IncreaseGiftsUnlocked();
        // Has to precede the reload, which restores stations from their saved state and would
        // otherwise lose the new ownership.
        drawn->Save();
        LoadAllTasks();
    }
    ForceUpdateTasks();
    GameObject& popup = scene().Instantiate(GiftOpenShowcase, GiftCanvas);
    if (GiftUnboxing* box = popup.GetBehaviour<GiftUnboxing>()) {
        box->Init(drawn, duplicate, isEvent ? EVENT : GIFT, 0, 0);
    }
}

int TaskMgr::GetGiftTasksUnlocked() const { return static_cast<int>(GetListOfGiftTasksUnlocked().size()); }

int TaskMgr::GetEventTasksUnlocked(int Group) const {
    // Read from the definitions and the store, so the event panel can ask before the stations
    // are built.
    const auto& definitions = scene().LoadAll<TaskSO>("EventTasks");
    int count = 0;
    for (std::size_t k = 0; k < definitions.size(); ++k) {
        if (static_cast<int>(definitions[k].group) == Group &&
            services().store.GetFlag(StoreKey("EventTasks", static_cast<int>(k), "purchased"))) {
            ++count;
        }
    }
    return count;
}

std::vector<Task*> TaskMgr::ShownOf(const std::map<int, Task*>& map) {
    std::vector<Task*> shown;
    for (const auto& [index, station] : map) {
        // Goes by the canvas, not by ownership, so these lists and GetGiftTasksUnlocked can differ
        // from the saved-flag count in the gifts text.
        if (station->TaskCanvas->enabled()) {
            shown.push_back(station);
        }
    }
    return shown;
}

std::vector<Task*> TaskMgr::GetListOfGiftTasksUnlocked() const { return ShownOf(GiftTasks); }

std::vector<Task*> TaskMgr::GetListOfEventTasksUnlocked() const { return ShownOf(EventTasks); }
