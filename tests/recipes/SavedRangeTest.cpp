/*
 * Checks how a saved recipe is repaired on loading and when the store counts a write as a change.
 * The loading tests fill the platform store through SeedOwned, launch the game and read the
 * resulting Task, while the log takes part by failing on a warning that was not announced. The
 * last test uses the store alone, without a launch.
 */
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// An owned recipe with every value sound, then one value spoiled.
void SeedOwned(KeyValueStore& store) {
    store.SetInt("task0active", 1);
    store.SetInt("task0purchased", 1);
    store.SetFloat("task0cost", 0.5f);
    store.SetFloat("task0speed", 150);
    store.SetFloat("task0quality", 0.06f);
    store.SetInt("task0currentLevel", 3);
    store.SetInt("task0MaxValues", 3);
    store.SetInt("task0currProgress", 1);
    store.SetInt("task0upgradePoints", 2);
}

using SavedRangeTest = BakeryTest;

} // namespace

TEST_F(SavedRangeTest, AValueOutOfRangeIsReplacedWithOneLineAndTheRestLoads) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr auto INT_MAX_ = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* field;
        StoreValue spoiled;
        std::function<bool(const Task&)> fixed;
    };
    // A number past a limit moves to that limit, for example a speed of 1e38 to 1000000 and -5 to
    // 1, while NaN has no nearest limit and gives way to the recipe's own 100. The tick extremes
    // become 0, and a hire flag of 7 counts as not hired. currProgress is held to 1000000, not to
    // the seeded MaxValues of 3.
    const Case cases[] = {
        {"speed", NaN, [](const Task& t) { return t.Speed == 100; }}, // the recipe's own
        {"speed", 1e38f, [](const Task& t) { return t.Speed == 1e6f; }},
        {"speed", -5.0f, [](const Task& t) { return t.Speed == 1; }},
        {"cost", std::numeric_limits<float>::infinity(), [](const Task& t) { return t.Cost == 1e30f; }},
        {"currentLevel", INT_MAX_, [](const Task& t) { return t.currentLevel == 1000000; }},
        {"upgradePoints", -1, [](const Task& t) { return t.upgradePoints == 0; }},
        {"MaxValues", 0, [](const Task& t) { return t.MaxValues == 1; }},
        {"currProgress", INT_MAX_, [](const Task& t) { return t.currProgress == 1000000; }},
        {"worker0Unlocked", 7, [](const Task& t) { return !t.WorkerHired[0]; }},
        {"BoostEndTime", TicksToText(std::numeric_limits<Tick>::max()), [](const Task& t) { return t.BoostEndTime == 0; }},
        {"BoostEndTime", TicksToText(std::numeric_limits<Tick>::min()), [](const Task& t) { return t.BoostEndTime == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Without an empty save, a value spoiled by the case before would still be there if
        // SeedOwned does not write that field, as with BoostEndTime.
        ClearSave();
        SeedOwned(platform.store());
        platform.store().SetValue(StoreKey("task0", c.field), c.spoiled);
        // The warning comes during Launch, so it has to be announced first.
        log.Expect(std::string("Saved \"task0") + c.field + "\"");
        Launch({Recipe(0)});
        const Task& station = Station(0);
        EXPECT_TRUE(c.fixed(station));
        EXPECT_TRUE(station.Purchased);
        // The spoiled field is left out here, since its seeded value has been overwritten.
        if (std::string(c.field) != "speed") {
            EXPECT_FLOAT_EQ(station.Speed, 150);
        }
        if (std::string(c.field) != "currentLevel") {
            EXPECT_EQ(station.currentLevel, 3);
        }
        log.Verify();
    }
}

// The log fails the test on any warning it did not expect.
TEST_F(SavedRangeTest, ASoundSaveLoadsWithoutALine) {
    SeedOwned(platform.store());
    platform.store().SetValue("task0BoostEndTime", TicksToText(18000000000));
    Launch({Recipe(0)});
    EXPECT_EQ(Station(0).upgradePoints, 2);
    EXPECT_EQ(Station(0).BoostEndTime, 18000000000);
}

TEST_F(SavedRangeTest, AnUnchangedValueIsNotWrittenAgain) {
    KeyValueStore& store = platform.store();
    store.SetValue("speed", 1.5f);
    store.Commit();
    store.SetValue("speed", 1.5f);
    EXPECT_FALSE(store.HasPendingChanges());
    store.SetValue("speed", -0.0f);
    store.SetValue("zero", 0.0f);
    store.Commit();
    store.SetValue("zero", -0.0f);
    EXPECT_TRUE(store.HasPendingChanges()) << "floats compare by their bits: -0 is written over 0";
}
