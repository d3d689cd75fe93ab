/*
 * Checks the boost wheel from its arithmetic up to whole spins in a running bakery. The plain
 * tests feed angles and recipe lists straight to the wheel's static functions; the fixture's tests
 * open the wheel through the pantry's button, spin it, and read the result from the wheel, the
 * stations and the store. The store is filled before the launch and the game clock set after it.
 * Tests that need a known angle seed the shared random source just before the spin.
 */
#include "boosts/BoostSpinWheel.h"
#include "boosts/BoosterMgr.h"
#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Button.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/SaveMgr.h"
#include "tests/support/BakeryTest.h"

#include <algorithm>

namespace {

constexpr Tick NOW = 638712345600000000;

// A seed whose first draw of Range(min, max) is `wanted`.
std::uint32_t SeedDrawing(int min, int max, int wanted) {
    for (std::uint32_t seed = 1;; ++seed) {
        RandomSource probe(seed);
        if (probe.Range(min, max) == wanted) {
            return seed;
        }
    }
}

class BoostWheelTest : public BakeryTest {
protected:
    BoosterMgr& machine() { return BoosterMgr::Instance(); }

    // A bakery sold once, its game clock at NOW; the hourly gift was just claimed, so the red dot
    // is the wheel's alone.
    void LaunchSold(std::vector<TaskSO> regular = {Recipe(0)}) {
        platform.store().SetInt("TimesPrestiged", 1);
        platform.store().SetTicks("TimeOfLastHourlyTicks", platform.clock.LocalNow());
        Launch(std::move(regular));
        SaveMgr::Instance().lastTicks = NOW;
    }

    // Opens the wheel from the pantry's ready button and lets it fill its slots.
    BoostSpinWheel& OpenWheel() {
        Frames(1);
        machine().SpinReadyScreen->FindDescendant("SpinReadyButton")->button()->Press();
        Frames(1);
        return *machine().BoostSpinWheelInst->GetBehaviour<BoostSpinWheel>();
    }

    // Spins with the first rotation drawn as 10 x 45 + 50 = 500 degrees, then runs frames of
    // `frameSeconds` until the spin has ended and the buttons have come down.
    void SpinFiveHundred(BoostSpinWheel& wheel, double frameSeconds = 1.0 / 60.0) {
        // Seeded here and not at launch, since filling the slots draws from random numbers too and
        // would use up the wanted first draw.
        platform.random.InitState(SeedDrawing(10, 19, 10));
        wheel.Spin();
        RunUntilIdle(frameSeconds);
    }

    // Runs until nothing animates, which covers both the turn and the slide of the buttons. The
    // guard ends the loop after 100000 frames, so an animation that never stops shows up as a
    // failed expectation and not as a hang.
    void RunUntilIdle(double frameSeconds = 1.0 / 60.0) {
        for (int guard = 0; guard < 100000 && game().scene().scheduler().animating(); ++guard) {
            game().Frame(frameSeconds);
        }
    }

    // Stops on the very frame the result is known, when the buttons may still be sliding;
    // RunUntilIdle would go past that moment. The assertion leaves only this helper, so the
    // calling test carries on after a failure.
    void RunUntilSpun(BoostSpinWheel& wheel) {
        for (int guard = 0; guard < 10000 && !wheel.hasSpun; ++guard) {
            game().Frame(1.0 / 60.0);
        }
        ASSERT_TRUE(wheel.hasSpun);
    }

    static void Press(BoostSpinWheel& wheel, std::string_view button) {
        wheel.gameObject().FindDescendant(button)->button()->Press();
    }
};

} // namespace

// Each slot spans 45 degrees, and slot 0 lies across the zero mark: 329 to 359 gives 31 degrees
// and 0 to 13 gives the other 14. The cases sit on both sides of the edges, where an error of one
// degree would change the winner.
TEST(BoostWheelSectors, TheWinnerFollowsTheSectorEdges) {
    struct Case {
        int degrees;
        int slot;
    };
    const Case cases[] = {{0, 0}, {13, 0}, {14, 1}, {58, 1}, {59, 2}, {103, 2}, {328, 7}, {329, 0}, {359, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoostSpinWheel::SlotAt(c.degrees), c.slot) << c.degrees << " degrees";
    }
}

TEST(BoostWheelSectors, AnyTurnReadsAsWholeDegreesFrom0To359) {
    struct Case {
        float rotation;
        int degrees;
    };
    const Case cases[] = {{-626.7f, 93}, {-0.5f, 359}, {-360, 0}, {360, 0}, {720.9f, 0}, {45.99f, 45}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoostSpinWheel::WholeDegrees(c.rotation), c.degrees) << c.rotation;
    }
}

TEST(BoostWheelSlots, OneRegularRecipeFillsEverySlotAndOneGiftAtMostOne) {
    TaskSO regular = Recipe(0);
    TaskSO gift = Recipe(1);
    Task onlyRegular;
    onlyRegular.taskData = &regular;
    Task onlyGift;
    onlyGift.taskData = &gift;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        RandomSource random(seed);
        const auto alone = BoostSpinWheel::FillSlots(random, {&onlyRegular}, {}, {});
        EXPECT_EQ(std::count(alone.begin(), alone.end(), &onlyRegular), 8) << "seed " << seed;
        // The same gift stands in two of the lists, and still it may take no more than one slot.
        const auto withGift = BoostSpinWheel::FillSlots(random, {&onlyRegular}, {&onlyGift}, {&onlyGift});
        EXPECT_LE(std::count(withGift.begin(), withGift.end(), &onlyGift), 1) << "seed " << seed;
        EXPECT_EQ(std::count(withGift.begin(), withGift.end(), nullptr), 0) << "seed " << seed;
    }
}

TEST(BoostWheelSlots, WithoutARegularRecipeNothingIsDrawnFromTheEmptyList) {
    TaskSO gift = Recipe(1);
    Task onlyGift;
    onlyGift.taskData = &gift;
    // Many seeds are tried because a single one might never reach the draw that matters. Slots
    // with nothing to fill them stay null, so nulls and gifts together must make up all 8; the
    // gift is listed twice and may therefore appear twice.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        RandomSource random(seed);
        const auto slots = BoostSpinWheel::FillSlots(random, {}, {&onlyGift, &onlyGift}, {});
        EXPECT_LE(std::count(slots.begin(), slots.end(), &onlyGift), 2) << "seed " << seed;
        EXPECT_EQ(std::count(slots.begin(), slots.end(), nullptr) + std::count(slots.begin(), slots.end(), &onlyGift),
                  8);
    }
}

TEST_F(BoostWheelTest, ASpinOfFiveHundredTurnsTheWheel626Point7DegreesAndBoostsTheWinner) {
    LaunchSold({Recipe(0), Recipe(1)});
    // Two owned recipes make the winner a real choice; with one recipe a wrongly read slot would
    // boost the right station all the same.
    platform.store().SetInt("task1purchased", 1);
    BoostSpinWheel& wheel = OpenWheel();
    EXPECT_FALSE(wheel.BottomButtons->activeSelf()) << "the buttons are out of reach before a spin";
    wheel.Apply();
    EXPECT_TRUE(machine().BoostSpinWheelInst) << "apply before a spin does nothing";
    EXPECT_FALSE(Station(0).hasBoost);

    platform.random.InitState(SeedDrawing(10, 19, 10));
    wheel.Spin();
    EXPECT_TRUE(game().scene().scheduler().animating()) << "the spin keeps the page at full frame rate";
    RunUntilIdle();
    EXPECT_FALSE(game().scene().scheduler().animating());
    // The wheel turns towards negative z, so the sign is flipped to compare the distance. It goes
    // 126.7 degrees further than the 500 drawn.
    const float z = wheel.spinwheel->localEulerAngles().z;
    EXPECT_NEAR(-z, 626.7f, 0.05f);
    ASSERT_TRUE(wheel.hasSpun);
    EXPECT_LE(wheel.BottomButtons->localPosition().y, -130.0f) << "the buttons came down into view";
    const int slot = BoostSpinWheel::SlotAt(BoostSpinWheel::WholeDegrees(z));
    EXPECT_EQ(slot, 2) << "626.7 degrees back is 93 degrees on the wheel";
    EXPECT_EQ(wheel.icons[2]->gameObject().localScale(), wheel.wheelScale);
    // How the slots were filled is left to chance, so the expected winner is looked up in the
    // wheel's own options and not written down here.
    EXPECT_EQ(wheel.unsetCoffeeID, wheel.tasksOptions[2]->taskData->SortID);

    Press(wheel, "ApplyButton");
    Task& winner = Station(wheel.unsetCoffeeID);
    EXPECT_TRUE(winner.hasBoost);
    EXPECT_EQ(winner.BoostEndTime, Task::BoostEnd(NOW, 30));
    EXPECT_FALSE(machine().BoostSpinWheelInst) << "applying closes the wheel";
    // 18000000000 ticks of 100 ns are 1800 seconds, a wait of 30 minutes counted from the moment
    // of applying.
    EXPECT_EQ(platform.store().GetTicks("NextCoffeeTime"), NOW + 18000000000);
    EXPECT_FALSE(InventoryMgr::Instance().GiftNotifRedDot->activeSelf());
}

TEST_F(BoostWheelTest, TheWheelOpensOnceAndGivesOneFreeBoost) {
    LaunchSold();
    Frames(1);
    GameObject* ready = machine().SpinReadyScreen->FindDescendant("SpinReadyButton");
    ready->button()->Press();
    ready->button()->Press();
    EXPECT_EQ(game().scene().FindObjectsOfType<BoostSpinWheel>().size(), 1u) << "a held key opens one wheel";
    Frames(1);
    BoostSpinWheel& wheel = *machine().BoostSpinWheelInst->GetBehaviour<BoostSpinWheel>();
    SpinFiveHundred(wheel);
    wheel.Apply();
    // No frame runs between the two calls, so the second one meets a wheel that is already closed
    // and must not count another boost.
    wheel.Apply();
    EXPECT_EQ(StatsManager::Instance().GetBoostsUsed(StatsManager::BOOST_WHEEL), 1);
    // Pressed again before the panel has noticed the wait.
    ready->button()->Press();
    Frames(1);
    EXPECT_TRUE(game().scene().FindObjectsOfType<BoostSpinWheel>().empty());
    EXPECT_TRUE(machine().SpinWaitingScreen->activeSelf());
}

TEST_F(BoostWheelTest, ARespinAppliesItselfThreeSecondsAfterItStopsAndCannotBeRepeated) {
    LaunchSold();
    BoostSpinWheel& wheel = OpenWheel();
    wheel.Spin();
    RunUntilSpun(wheel);
    // Pressed while the buttons are still coming down.
    Press(wheel, "RespinButton");
    EXPECT_FALSE(wheel.hasSpun);
    EXPECT_FALSE(wheel.BottomButtons->activeSelf()) << "the buttons go back out of view";
    wheel.ReSpin();
    EXPECT_TRUE(wheel.isRespin);
    RunUntilSpun(wheel);
    EXPECT_EQ(wheel.BottomButtons->localPosition(), wheel.originButtonPos) << "the first slide ended with the respin";
    wheel.ReSpin();
    EXPECT_FALSE(wheel.BottomButtons->activeSelf()) << "no second respin, and the buttons stay away";
    // 2.9 seconds and then 0.2 more put the two checks on either side of the three second mark.
    game().RunFor(2.9);
    EXPECT_TRUE(machine().BoostSpinWheelInst);
    game().RunFor(0.2);
    EXPECT_FALSE(machine().BoostSpinWheelInst);
    EXPECT_TRUE(Station(0).hasBoost);
}

TEST_F(BoostWheelTest, WhereTheWheelStopsDoesNotDependOnTheFrameRate) {
    float stops[2] = {};
    const double frames[2] = {1.0 / 60.0, 0.25};
    for (int run = 0; run < 2; ++run) {
        // Each run starts from an empty save; otherwise the first run's wait for the next spin
        // would keep the second wheel from opening.
        ClearSave();
        LaunchSold();
        BoostSpinWheel& wheel = OpenWheel();
        SpinFiveHundred(wheel, frames[run]);
        stops[run] = wheel.spinwheel->localEulerAngles().z;
        EXPECT_TRUE(wheel.hasSpun);
    }
    // Compared exactly, without a tolerance: steps of a quarter second and of a sixtieth must end
    // on the very same float.
    EXPECT_EQ(stops[0], stops[1]);
}

TEST_F(BoostWheelTest, WithTheAnimationOffTheWheelJumpsAndTheButtonsStillSlideIn) {
    platform.store().SetInt("SpinAnimated", 0);
    LaunchSold();
    BoostSpinWheel& wheel = OpenWheel();
    platform.random.InitState(SeedDrawing(10, 19, 10));
    wheel.Spin();
    // The jump ends on the 500 degrees drawn, without the extra 126.7 of the animated turn. No
    // frame has run yet, so the angle and the result below are both set inside Spin.
    EXPECT_EQ(wheel.spinwheel->localEulerAngles().z, -500.0f);
    EXPECT_TRUE(wheel.hasSpun) << "the result is read at once";
    EXPECT_EQ(wheel.unsetCoffeeID, 0);
    RunUntilIdle();
    EXPECT_LE(wheel.BottomButtons->localPosition().y, -130.0f);
}

TEST_F(BoostWheelTest, TheWheelBoostRestartsARunningBoostAndItsWaitOutlastsARelaunch) {
    LaunchSold();
    Station(0).Boost();
    // Ten minutes into the first boost, an end time that was kept or merely extended would differ
    // from a fresh full length.
    SaveMgr::Instance().lastTicks = NOW + 10 * MINUTE_TICKS;
    BoostSpinWheel& wheel = OpenWheel();
    SpinFiveHundred(wheel);
    wheel.Apply();
    EXPECT_EQ(Station(0).BoostEndTime, Task::BoostEnd(NOW + 10 * MINUTE_TICKS, 30)) << "a full length again";

    Relaunch();
    // The clock is set again after the relaunch. The wait began at minute 10 and lasts 30, so it
    // ends at minute 40 and the panel reads 30m.
    SaveMgr::Instance().lastTicks = NOW + 10 * MINUTE_TICKS;
    EXPECT_EQ(machine().nextCoffeeTime, NOW + 40 * MINUTE_TICKS);
    Frames(1);
    EXPECT_EQ(machine().spinTime->text(), "30m");
    EXPECT_TRUE(machine().SpinWaitingScreen->activeSelf());
    // One tick past the end, because a wait with exactly 0 left still counts as waiting.
    SaveMgr::Instance().lastTicks = NOW + 40 * MINUTE_TICKS + 1;
    Frames(1);
    EXPECT_TRUE(machine().SpinReadyScreen->activeSelf());
}
