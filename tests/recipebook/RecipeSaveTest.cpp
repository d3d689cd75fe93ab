/*
 * Checks how the recipe book and its stations move between memory and the key-value store: which
 * keys a save writes, what a load takes back or refuses, and what the next save does after the
 * store has changed. Tests either seed the store before launching, because the launch loads from
 * it, or change launched stations, save them and read the store back. A key joins a group prefix,
 * the index within that group and a field name, so a recipe's id need not match the number in its
 * keys.
 */
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The id is carried in the name, while saved keys use the position in the gift list: a gift with
// id 5 that is launched first is saved as GiftTasks0.
TaskSO GiftRecipe(int id, int sortId) {
    TaskSO recipe = Recipe(id, sortId);
    recipe.Name = "Gift" + std::to_string(id);
    recipe.group = TaskGroup::GIFT;
    recipe.GiftChance = 10;
    recipe.DependencyTaskID = -1;
    return recipe;
}

// Starting from a gift keeps the chance and the missing dependency; the name and the group are
// what make it an event recipe.
TaskSO EventRecipe(int id, int sortId) {
    TaskSO recipe = GiftRecipe(id, sortId);
    recipe.Name = "Event" + std::to_string(id);
    recipe.group = TaskGroup::WINTER;
    return recipe;
}

std::vector<TaskSO> Regulars(int count) {
    std::vector<TaskSO> recipes;
    for (int id = 0; id < count; ++id) {
        recipes.push_back(Recipe(id));
    }
    return recipes;
}

// Seeds the keys a save of an owned recipe leaves behind.
void SeedOwned(KeyValueStore& store, const std::string& prefix, int index, int level) {
    store.SetInt(StoreKey(prefix, index, "active"), 1);
    store.SetInt(StoreKey(prefix, index, "purchased"), 1);
    // A fresh recipe costs 0.25 and starts at level 1, so a cost of 0.5 tells a loaded station
    // from one that kept its defaults.
    store.SetFloat(StoreKey(prefix, index, "cost"), 0.5f);
    store.SetFloat(StoreKey(prefix, index, "speed"), 150);
    store.SetFloat(StoreKey(prefix, index, "quality"), 0.06f);
    store.SetInt(StoreKey(prefix, index, "currentLevel"), level);
    store.SetInt(StoreKey(prefix, index, "MaxValues"), 3);
    store.SetInt(StoreKey(prefix, index, "currProgress"), 1);
}

using RecipeSaveTest = BakeryTest;

} // namespace

TEST_F(RecipeSaveTest, ASaveWritesEveryKeyInOrder) {
    Launch(Regulars(5), {GiftRecipe(5, 5)});
    Task& station = Station(4);
    // Without ownership the field list stops after two entries, so the flag comes before
    // SavedFields.
    station.Purchased = true;
    const auto fields = book().SavedFields(4, station, "task");
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields) {
        keys.push_back(key);
    }
    const std::vector<std::string> expected = {
        "task4active", "task4purchased", "task4cost", "task4speed", "task4quality", "task4speed_percentage",
        "task4cost_percentage", "task4quality_percentage", "task4currentLevel", "task4currXP", "task4timebar",
        "task4filler", "task4lvlBar", "task4upgradePoints", "task4TimerFilling", "task4currProgress",
        "task4MaxValues", "task4maxGiftLevel", "task4hasBoost", "task4BoostEndTime", "task4worker0Unlocked",
        "task4worker1Unlocked", "task4worker2Unlocked", "task4specialsetting0Ask", "task4specialsetting0Batch",
        "task4specialsetting0Tray", "task4specialsetting1Ask", "task4specialsetting1Batch",
        "task4specialsetting1Tray", "task4specialsetting2Ask", "task4specialsetting2Batch",
        "task4specialsetting2Tray", "task4specialsetting3Ask", "task4specialsetting3Batch",
        "task4specialsetting3Tray", "task4distributorHired", "task4AnyMultiplierSet", "task4Minimized"};
    // Comparing vectors checks the order as well as the names, so moving a field in the save fails
    // here too.
    EXPECT_EQ(keys, expected);

    Task& gift = Gift(0);
    gift.Purchased = true;
    // Each of the four settings is saved as three flags, Ask, Batch and Tray. Choosing TRAY for
    // slot 3 has to show up as a 1 under that slot's Tray key.
    gift.taskSettings[3] = TRAY;
    const auto giftFields = book().SavedFields(0, gift, "GiftTasks");
    const auto tray = std::find_if(giftFields.begin(), giftFields.end(),
                                   [](const auto& field) { return field.first == "GiftTasks0specialsetting3Tray"; });
    // Stops the test when the key is missing, since the next line dereferences the iterator.
    ASSERT_NE(tray, giftFields.end());
    EXPECT_EQ(std::get<std::int32_t>(tray->second), 1);
}

TEST_F(RecipeSaveTest, AnUnownedStationWritesOnlyActiveAndPurchased) {
    Launch(Regulars(2));
    EXPECT_EQ(book().SavedFields(1, Station(1), "task").size(), 2u);
}

TEST_F(RecipeSaveTest, AnInactiveRegularRecipeLoadsFreshWhateverItsPurchasedFlag) {
    SeedOwned(platform.store(), "task", 0, 4);
    // Overrides the seeded active flag and leaves purchased at 1. A regular recipe needs both, so
    // the saved level 4 and cost 0.5 are passed over.
    platform.store().SetInt("task0active", 0);
    Launch(Regulars(2));
    EXPECT_EQ(Station(0).currentLevel, 1);
    EXPECT_FLOAT_EQ(Station(0).Cost, 0.25f);
}

TEST_F(RecipeSaveTest, AGiftRecipeLoadsOnItsPurchasedFlagAlone) {
    SeedOwned(platform.store(), "GiftTasks", 0, 3);
    // The same seed as for a regular recipe has the opposite result here: the saved level 3 is
    // loaded although active is 0.
    platform.store().SetInt("GiftTasks0active", 0);
    Launch(Regulars(1), {GiftRecipe(1, 1)});
    EXPECT_TRUE(Gift(0).TaskCanvas->enabled());
    EXPECT_EQ(Gift(0).currentLevel, 3);
    // SeedOwned writes no gift cap and no boost end time, as in a save that lacks those keys, so
    // both checks are about defaults.
    EXPECT_EQ(Gift(0).maxGiftLevel, 1) << "a missing cap keeps its default";
    EXPECT_EQ(Gift(0).BoostEndTime, 0);
}

TEST_F(RecipeSaveTest, TheTimeBarLoadsOnlyWhenBakingAndNotFull) {
    struct Case {
        float timebar;
        int filling;
        float expected;
    };
    // A bar at 42 comes back when the timer was filling. A full bar restarts at 0, and so does a
    // bar at 42 whose timer was not filling.
    for (const Case c : {Case{42, 1, 42}, Case{100, 1, 0}, Case{42, 0, 0}}) {
        // The cases share one store, so the keys of the previous case have to go before the next
        // seed.
        ClearSave();
        SeedOwned(platform.store(), "task", 0, 1);
        platform.store().SetFloat("task0timebar", c.timebar);
        platform.store().SetInt("task0TimerFilling", c.filling);
        Launch(Regulars(1));
        EXPECT_FLOAT_EQ(Station(0).TimeBar->GetPercentage(), c.expected) << c.timebar << " " << c.filling;
    }
}

TEST_F(RecipeSaveTest, OfTwoSetSpecialFlagsTheLaterWins) {
    // Slot 1 has two flags set, and Tray beats Ask because it is looked at later. Slot 0 has none
    // and ends as ASK.
    platform.store().SetInt("task0specialsetting1Ask", 1);
    platform.store().SetInt("task0specialsetting1Tray", 1);
    platform.store().SetInt("task0specialsetting2Batch", 1);
    Launch(Regulars(1));
    EXPECT_EQ(Station(0).taskSettings[1], TRAY);
    EXPECT_EQ(Station(0).taskSettings[2], BATCH);
    EXPECT_EQ(Station(0).taskSettings[0], ASK);
}

TEST_F(RecipeSaveTest, SavesDuringALoadAreIgnoredAndAReloadKeepsUpgrades) {
    Launch(Regulars(2));
    EXPECT_FALSE(platform.store().HasKey("task0purchased")) << "the first recipe's start-up save was ignored";
    Task& first = Station(0);
    first.Cost = 0.5f;
    first.Speed = 130;
    first.MaxValues = 3;
    first.Save();
    // The station is loaded a second time in place, and the reference taken before stays in use. A
    // save let through during this load could write half-loaded fields over the values just
    // stored.
    book().LoadAllTasks();
    EXPECT_FLOAT_EQ(first.Cost, 0.5f);
    EXPECT_FLOAT_EQ(first.Speed, 130);
    EXPECT_EQ(first.MaxValues, 3);
}

// A station writes only what changed since its last save; a store emptied or replaced since
// (deleting all data, an import) must still receive every field at the next save.
TEST_F(RecipeSaveTest, AStoreEmptiedOrReplacedUnderneathGetsEveryFieldAtTheNextSave) {
    const std::vector<std::pair<const char*, std::function<void(KeyValueStore&)>>> underneath = {
        {"deleted", [](KeyValueStore& store) { store.DeleteAll(); }},
        {"replaced", [](KeyValueStore& store) { store.ReplaceAll({{"task0currProgress", 7}, {"task0cost", 9.0f}}); }},
    };
    for (const auto& [what, change] : underneath) {
        ClearSave();
        Launch(Regulars(2));
        Task& station = Station(0);
        station.Purchased = true;
        // After this save the station has nothing left to write by its own account; the change
        // below then empties or replaces the store without telling it.
        station.Save();
        change(platform.store());
        station.Save();
        const auto stored = platform.store().values();
        for (const auto& [key, value] : station.SavedFields()) {
            const auto found = stored.find(key);
            ASSERT_NE(found, stored.end()) << what << ": " << key;
            EXPECT_EQ(found->second, value) << what << ": " << key;
        }
        change(platform.store());
        // The bar has not moved since the full save, so a plain comparison with the last saved
        // value would skip it and leave the key missing.
        station.SaveTimeBar();
        EXPECT_TRUE(platform.store().HasKey("task0timebar")) << what << ": the time bar alone";
        Task& notBought = Station(1);
        // The first call makes the bar count as saved. The second, after the store has changed,
        // must write it again although the value is the same.
        notBought.SaveTimeBar();
        change(platform.store());
        notBought.SaveTimeBar();
        EXPECT_TRUE(platform.store().HasKey("task1timebar")) << what << ": the time bar of a station not bought";
    }
}

// An unowned station writes two fields; once bought, its next save writes all of them.
TEST_F(RecipeSaveTest, ABoughtStationsFirstSaveWritesTheFieldsItNeverWrote) {
    Launch(Regulars(2));
    Task& station = Station(1);
    station.Save();
    // Proves that the first save left the cost out, so finding it later must be the work of the
    // second save.
    ASSERT_FALSE(platform.store().HasKey("task1cost"));
    station.Purchased = true;
    station.Save();
    const auto stored = platform.store().values();
    for (const auto& [key, value] : station.SavedFields()) {
        EXPECT_TRUE(stored.contains(key)) << key;
    }
}

TEST_F(RecipeSaveTest, TheRecipeCountTextCountsAtLeastOneAfterUpdate) {
    Launch(Regulars(3));
    book().LoadAllTasks();
    // Loading leaves the count of owned recipes as it is, here 0 of 3; UpdateTexts raises a count
    // of 0 to 1.
    EXPECT_EQ(book().DessertsText->text(), "0/3");
    book().UpdateTexts();
    EXPECT_EQ(book().DessertsText->text(), "1/3");
}

TEST_F(RecipeSaveTest, LookUpsByNameAndId) {
    Launch(Regulars(2), {GiftRecipe(2, 2)});
    EXPECT_EQ(book().GetTaskByName("Recipe1"), &Station(1));
    EXPECT_EQ(book().GetTaskByName("Gift2"), &Gift(0));
    // A failed look-up by name logs a line as well as returning null, so the line is expected
    // before the call.
    log.Expect("Couldn't find an item with the name: Nobody");
    EXPECT_EQ(book().GetTaskByName("Nobody"), nullptr);
    EXPECT_EQ(book().GetDependencyTaskById(1), &Station(1));
    EXPECT_EQ(book().GetDependencyTaskById(7), nullptr);
}

TEST_F(RecipeSaveTest, GiftAndEventStationsSaveUnderTheirGroupIndex) {
    Launch(Regulars(2), {GiftRecipe(2, 2)}, {EventRecipe(3, 3)});
    // The gift has id 2 and the event id 3, yet both save under index 0, their place in their own
    // group.
    Gift(0).Purchased = true;
    Gift(0).Save();
    Event(0).Purchased = true;
    Event(0).Save();
    EXPECT_TRUE(platform.store().GetFlag("GiftTasks0purchased"));
    EXPECT_TRUE(platform.store().GetFlag("EventTasks0purchased"));
    EXPECT_EQ(book().KeyOf(Event(0), "timebar"), "EventTasks0timebar");
}

TEST_F(RecipeSaveTest, TheRefreshCounterWrapsAfterItsCycle) {
    Launch(Regulars(2));
    // Launching may already have moved the counter, so it is set to a known start. 45 steps bring
    // it to 45 and the next one back to 0, a cycle of 46 steps.
    book().VisualCheckUpdater = 0;
    Steps(45);
    EXPECT_EQ(book().VisualCheckUpdater, 45);
    Steps(1);
    EXPECT_EQ(book().VisualCheckUpdater, 0) << "2 recipes: the counter runs 0 to 45";
}
