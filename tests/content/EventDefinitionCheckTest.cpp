/*
 * Checks the rules an event definition must meet on its own and against the event recipes, using
 * records built in memory. Check starts from a sound event, lets a lambda spoil it, and returns
 * the fault text, which is empty when the event is accepted. The two tests that need different
 * recipes or more than one event call EventDefinitionCheck directly.
 */
#include "recipebook/EventDefinitionCheck.h"
#include "recipebook/ContentPath.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TaskSO EventRecipe(int id, const std::string& name, TaskGroup group, float chance) {
    TaskSO record;
    record.id = id;
    record.Name = name;
    record.group = group;
    record.GiftChance = chance;
    return record;
}

// The HALLOWEEN weights are 1.5 + 1 = 2.5, just above the minimum of 2 that an event's group must
// reach. WINTER reaches it with "Log" alone.
TaskDefinitionFolders Recipes() {
    TaskDefinitionFolders folders;
    folders.EventTasks = {{"content/EventTasks/00_a.json", EventRecipe(0, "Pie", TaskGroup::HALLOWEEN, 1.5f)},
                          {"content/EventTasks/01_b.json", EventRecipe(1, "Cookie", TaskGroup::HALLOWEEN, 1)},
                          {"content/EventTasks/02_c.json", EventRecipe(2, "Log", TaskGroup::WINTER, 40)}};
    return folders;
}

// Runs from 1 October to 1 November. Tasks names the two HALLOWEEN recipes in the opposite order
// to their files, so the accepted case also shows that the list order is free.
EventSO Autumn() {
    EventSO event;
    event.Name = "Lantern";
    event.GroupType = 2;
    event.StartDay = 1;
    event.StartMonth = 10;
    event.EndDay = 1;
    event.EndMonth = 11;
    event.MainIcon = "art/events/icon.svg";
    event.GiftImage = "art/events/full.svg";
    event.GiftFrontImage = "art/events/front.svg";
    event.GiftBackImage = "art/events/back.svg";
    event.Tasks = {"Cookie", "Pie"};
    return event;
}

// The event is built anew on each call, so a lambda's changes never carry over.
std::string Check(const std::function<void(EventSO&)>& spoil) {
    EventSO event = Autumn();
    spoil(event);
    return EventDefinitionCheck({{"content/Events/00_x.json", event}}, Recipes()).Error();
}

TEST(EventDefinitionCheckTest, AcceptsASoundEventAndOneRunningOverTheNewYear) {
    EXPECT_EQ(Check([](EventSO&) {}), "");
    EXPECT_EQ(Check([](EventSO& e) {
                  // From 15 December to 10 January the end month is smaller than the start month.
                  // That counts as running over the new year, not as a reversed range. The group
                  // and recipe list change together because they must agree.
                  e.GroupType = 3;
                  e.StartDay = 15;
                  e.StartMonth = 12;
                  e.EndDay = 10;
                  e.EndMonth = 1;
                  e.Tasks = {"Log"};
                  e.TopBannerImg = "art/events/top.svg";
              }),
              "");
}

TEST(EventDefinitionCheckTest, RefusesImpossibleDatesGroupsRecipeListsAndWeights) {
    const std::string file = "content/Events/00_x.json: ";
    // February 29 is refused because it is missing in most years. An end equal to the start, 1
    // October to 1 October, is refused just like an earlier end in the same month.
    const std::pair<std::function<void(EventSO&)>, std::string> cases[] = {
        {[](EventSO& e) { e.StartDay = 29, e.StartMonth = 2; },
         "field \"StartDay\": day 29 of month 2 does not exist in every year"},
        {[](EventSO& e) { e.EndDay = 31, e.EndMonth = 4; },
         "field \"EndDay\": day 31 of month 4 does not exist in every year"},
        {[](EventSO& e) { e.StartDay = 20, e.EndDay = 10, e.EndMonth = 10; },
         "field \"EndDay\": ends on or before its start in the same month, so it would never run"},
        {[](EventSO& e) { e.EndDay = 1, e.EndMonth = 10; },
         "field \"EndDay\": ends on or before its start in the same month, so it would never run"},
        {[](EventSO& e) { e.GroupType = 1; }, "field \"GroupType\": must be 2 (HALLOWEEN) or 3 (WINTER), found 1"},
        {[](EventSO& e) { e.GroupType = 4; }, "field \"GroupType\": must be 2 (HALLOWEEN) or 3 (WINTER), found 4"},
        {[](EventSO& e) {
             // "Pie" is missing here too, but the recipe from the wrong group is what gets
             // reported.
             e.Tasks = {"Cookie", "Log"};
         },
         "field \"Tasks\": \"Log\" is not an EventTasks recipe of group 2"},
        {[](EventSO& e) { e.Tasks = {"Cookie"}; }, "field \"Tasks\": must list every EventTasks recipe of group 2"},
        {[](EventSO& e) {
             // Both recipes of the group are present, so only the repetition is at fault.
             e.Tasks = {"Cookie", "Pie", "Pie"};
         },
         "field \"Tasks\": \"Pie\" is listed twice"},
        {[](EventSO& e) { e.MainIcon = "../secret.svg"; }, std::string("field \"MainIcon\": ") + ContentPath::RULE},
        {[](EventSO& e) { e.Name = ""; }, "field \"Name\": must not be empty"},
    };
    for (const auto& [spoil, fault] : cases) {
        EXPECT_EQ(Check(spoil), file + fault);
    }
}

TEST(EventDefinitionCheckTest, RefusesAGroupWhoseWeightsAddUpToLessThanTwo) {
    TaskDefinitionFolders recipes = Recipes();
    // The weights become 0.5 + 1 = 1.5. Each is still above 0, so only their sum breaks a rule.
    recipes.EventTasks[0].record.GiftChance = 0.5f;
    EXPECT_EQ(EventDefinitionCheck({{"content/Events/00_x.json", Autumn()}}, recipes).Error(),
              "content/Events/00_x.json: field \"Tasks\": the recipes' weights add up to less than 2, so an event box "
              "could draw nothing");
}

TEST(EventDefinitionCheckTest, RefusesARepeatedId) {
    // The two events are equal in every field, and the fault is the id, reported against the later
    // file.
    EXPECT_EQ(EventDefinitionCheck({{"a.json", Autumn()}, {"b.json", Autumn()}}, Recipes()).Error(),
              "b.json: field \"id\": repeats an earlier event's id");
}

} // namespace
