#pragma once
// A bakery with one regular recipe, two gift recipes, two Halloween and two winter recipes, and
// two events: Halloween from 1 October to 1 November and winter from 15 December to 10 January.
// The local clock is set before launch, since the event is picked when the scene comes up.

#include "frame/core/CivilDate.h"
#include "gifts/EventMgr.h"
#include "recipebook/TaskMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <string>

inline TaskSO Boxed(int id, const std::string& name, TaskGroup group, float chance) {
    TaskSO recipe = Recipe(id);
    recipe.Name = name;
    recipe.group = group;
    recipe.GiftChance = chance;
    recipe.DependencyTaskID = -1;
    return recipe;
}

inline EventSO Season(int id, const std::string& name, TaskGroup group, int startDay, int startMonth, int endDay,
                      int endMonth, std::vector<std::string> tasks) {
    EventSO event;
    event.id = id;
    event.Name = name;
    event.GroupType = static_cast<int>(group);
    event.StartDay = startDay;
    event.StartMonth = startMonth;
    event.EndDay = endDay;
    event.EndMonth = endMonth;
    event.Description = name + " is here";
    event.MainIcon = "art/events/" + name + "_icon.svg";
    event.GiftImage = "art/events/" + name + "_full.svg";
    event.GiftFrontImage = "art/events/" + name + "_front.svg";
    event.GiftBackImage = "art/events/" + name + "_back.svg";
    event.MainColor = {0.1f, 0.2f, 0.3f, 1};
    event.SecondaryColor = {0.7f, 0.8f, 0.9f, 1};
    event.Tasks = std::move(tasks);
    return event;
}

inline EventSO Halloween() { return Season(0, "Lantern", TaskGroup::HALLOWEEN, 1, 10, 1, 11, {"Pumpkin", "Web"}); }
inline EventSO Winter() { return Season(1, "Frost", TaskGroup::WINTER, 15, 12, 10, 1, {"Bark", "Loaf"}); }

// Local ticks of a date and time of day.
inline Tick At(int year, int month, int day, int hour = 0, int minute = 0) {
    return CivilDate::MidnightTicks(year, month, day) + (hour * 60 + minute) * MINUTE_TICKS;
}

class EventTest : public InventoryTest {
protected:
    void LaunchAt(Tick localNow, std::vector<TaskSO> gifts = DefaultGifts()) {
        platform.clock.Set(localNow);
        Launch({Dessert(0, "Tart")}, std::move(gifts),
               {Boxed(3, "Pumpkin", TaskGroup::HALLOWEEN, 10), Boxed(4, "Web", TaskGroup::HALLOWEEN, 10),
                Boxed(5, "Bark", TaskGroup::WINTER, 10), Boxed(6, "Loaf", TaskGroup::WINTER, 10)},
               {Halloween(), Winter()});
    }
    static std::vector<TaskSO> DefaultGifts() {
        return {Boxed(1, "Rose", TaskGroup::GIFT, 10), Boxed(2, "Plum", TaskGroup::GIFT, 10)};
    }
    EventMgr& events() { return EventMgr::Instance(); }
};
