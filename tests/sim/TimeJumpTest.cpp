// A run that jumps through its quiet stretches ends exactly where the same run stepped through
// every fixed step ends: the committed store and every station's bars, value for value. So does a
// page that sleeps between the changes it must draw.

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/services/LocalClock.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "sim/SimBakery.h"
#include "sim/Strategy.h"
#include "wallet/FinanceMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct JumpCase {
    const char* name;
    const char* strategy; // none: nobody plays
    bool staffed;         // every recipe owned and staffed from the start
    double minutes;
    float firstSpeed = 0; // the first recipe's speed instead of its own: above 800 its bar is super-charged
};

void PrintTo(const JumpCase& run, std::ostream* out) { *out << run.name; }

struct EndState {
    std::map<std::string, StoreValue> saved;
    std::string stations;
    std::string look;
};

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What the store does not hold between two saves: the bars to the last bit.
std::string StationState() {
    std::ostringstream out;
    for (auto* map : {&TaskMgr::Instance().Tasks, &TaskMgr::Instance().GiftTasks}) {
        for (const auto& [index, station] : *map) {
            out << station->taskData->Name << ' ' << station->TimerFilling << ' ' << station->currProgress << ' '
                << Bits(station->TimeBar->GetPercentage()) << ' ' << Bits(station->TimeBar->AnimatedFillRemaining)
                << ' ' << Bits(station->LVLBar->GetPercentage()) << '\n';
        }
    }
    out << "coins " << Bits(FinanceMgr::Instance().GetCoins()) << " counter " << TaskMgr::Instance().VisualCheckUpdater;
    return out.str();
}

// What the page would draw of every object: shown or not, and its text (but for the texts of
// objects named in `leaveOut`).
std::string SceneLook(const Scene& scene, const std::set<std::string>& leaveOut = {}) {
    std::ostringstream out;
    for (const GameObject* object : scene.objects()) {
        out << object->name() << ' ' << object->activeSelf();
        if (const Text* text = object->text(); text && !leaveOut.contains(object->name())) {
            out << ' ' << text->text();
        }
        out << '\n';
    }
    return out.str();
}

EndState Play(const JumpCase& run, SimBakery::Stepping stepping) {
    SimBakery bakery(7, nullptr, stepping);
    if (run.staffed) {
        bakery.StaffEveryRecipe();
    }
    if (run.firstSpeed > 0) {
        Task& first = *TaskMgr::Instance().Tasks.begin()->second;
        first.Speed = run.firstSpeed;
        first.Save();
        bakery.Reload();
        // The station charges its bar at its first step.
        bakery.Frame();
        EXPECT_TRUE(TaskMgr::Instance().Tasks.begin()->second->TimeBar->SuperFilled);
    }
    auto player = run.strategy ? Strategy::Named(run.strategy, 7) : nullptr;
    const double end = bakery.elapsedSeconds() + run.minutes * 60;
    while (bakery.elapsedSeconds() < end) {
        if (player) {
            player->Act(bakery);
        }
        bakery.Play(player ? player->ThinkSeconds() : 60);
    }
    EXPECT_EQ(bakery.problems(), 0) << bakery.lastProblem();
    // A jumped run is watched by nobody: its stations leave their percents undrawn.
    return {bakery.Saved(), StationState(), SceneLook(bakery.game().scene(), {"TimeTxt"})};
}

// A page that sleeps until the game has something to show, as the browser's calm loop does: each
// frame covers the sleep the game asked for, in whole calm frames. Returns the frames it drew.
int PlaySleeping(SimBakery& bakery, double minutes) {
    const int calmFrames = static_cast<int>(std::lround(minutes * 60 / SimBakery::FRAME_SECONDS));
    int drawn = 0;
    for (int played = 0; played < calmFrames; ++drawn) {
        const double sleep = bakery.game().SleepSeconds(1.0);
        const int frames = std::clamp(static_cast<int>(std::ceil(sleep / SimBakery::FRAME_SECONDS)), 1, calmFrames - played);
        bakery.game().Frame(frames * SimBakery::FRAME_SECONDS);
        played += frames;
    }
    return drawn;
}

class TimeJumpTest : public ::testing::TestWithParam<JumpCase> {};

} // namespace

TEST_P(TimeJumpTest, AJumpedRunEndsWhereTheSteppedRunEnds) {
    const EndState stepped = Play(GetParam(), SimBakery::Stepping::EveryStep);
    const EndState jumped = Play(GetParam(), SimBakery::Stepping::Jumps);
    EXPECT_EQ(jumped.stations, stepped.stations);
    EXPECT_EQ(jumped.look, stepped.look);
    ASSERT_EQ(jumped.saved.size(), stepped.saved.size());
    for (const auto& [key, value] : stepped.saved) {
        auto found = jumped.saved.find(key);
        ASSERT_NE(found, jumped.saved.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
}

// The first recipes owned and staffed at their level cap (no upgrade points to spin a gem), the
// game reloaded on them.
void StaffFirstRecipes(SimBakery& bakery, int count) {
    for (auto& [id, station] : TaskMgr::Instance().Tasks) {
        if (id < count) {
            station->Purchased = true;
            station->currentLevel = station->LevelCap();
            station->WorkerHired = {true, true, true};
            station->Save();
        }
    }
    bakery.Reload();
}

TEST(PageSleepTest, APageThatSleepsBetweenChangesEndsWhereTheSteppedRunEnds) {
    constexpr double minutes = 20;
    const int calmFrames = static_cast<int>(minutes * 60 / SimBakery::FRAME_SECONDS);
    SimBakery stepped(7, nullptr, SimBakery::Stepping::EveryStep);
    StaffFirstRecipes(stepped, 4);
    for (int frame = 0; frame < calmFrames; ++frame) {
        stepped.Frame();
    }
    const std::string steppedStations = StationState();

    SimBakery sleeping(7, nullptr, SimBakery::Stepping::EveryStep);
    StaffFirstRecipes(sleeping, 4);
    const int drawn = PlaySleeping(sleeping, minutes);
    EXPECT_EQ(sleeping.problems(), 0) << sleeping.lastProblem();
    EXPECT_LT(drawn, calmFrames / 2) << "the page slept";
    EXPECT_EQ(StationState(), steppedStations);
    EXPECT_EQ(sleeping.Saved(), stepped.Saved());
}

namespace {

struct ScreenCase {
    const char* name;
    bool pantry;                     // the pantry screen in view, else the recipes
    std::set<std::string> offScreen; // texts not in view, besides the stations' percents
};

void PrintTo(const ScreenCase& run, std::ostream* out) { *out << run.name; }

class SleepingPageTest : public ::testing::TestWithParam<ScreenCase> {};

// What the sleeping page draws: the page runs the stations' percent texts between frames on its
// own, and texts off the screen in view may wait for a frame.
std::size_t DrawnLook(SimBakery& bakery, const ScreenCase& run) {
    std::set<std::string> leaveOut = run.offScreen;
    leaveOut.insert("TimeTxt");
    return std::hash<std::string>{}(SceneLook(bakery.scene(), leaveOut));
}

// The first recipe owned with a baker and a cashier but no manager, so that its manager's marker
// shows once the coins reach his cost; the hourly gift counting down its seconds.
void BakeWithMarkerAndCountdown(SimBakery& bakery, const ScreenCase& run) {
    Task& first = *TaskMgr::Instance().Tasks.at(0);
    first.Purchased = true;
    first.WorkerHired = {true, true, false};
    first.Save();
    KeyValueStore& store = bakery.scene().services().store;
    store.SetTicks("TimeOfLastHourlyTicks", bakery.scene().services().clock.LocalNow());
    store.Commit();
    bakery.Reload();
    if (run.pantry) {
        GameMgr::Instance().InventoryClicked(true);
    }
}

} // namespace

TEST_P(SleepingPageTest, DrawsEveryChangeInViewAtTheFrameThatMakesIt) {
    const ScreenCase& run = GetParam();
    constexpr int calmFrames = static_cast<int>(5 * 60 / SimBakery::FRAME_SECONDS);
    SimBakery stepped(7, nullptr, SimBakery::Stepping::EveryStep);
    BakeWithMarkerAndCountdown(stepped, run);
    std::vector<std::size_t> looks;
    for (int frame = 0; frame < calmFrames; ++frame) {
        stepped.Frame();
        looks.push_back(DrawnLook(stepped, run));
    }
    ASSERT_GT(std::set(looks.begin(), looks.end()).size(), 5u) << "the markers and texts change";

    SimBakery sleeping(7, nullptr, SimBakery::Stepping::EveryStep);
    BakeWithMarkerAndCountdown(sleeping, run);
    int drawn = 0;
    for (int played = 0; played < calmFrames; ++drawn) {
        const double sleep = sleeping.game().SleepSeconds(60.0);
        const int frames = std::clamp(static_cast<int>(std::ceil(sleep / SimBakery::FRAME_SECONDS)), 1, calmFrames - played);
        sleeping.game().Frame(frames * SimBakery::FRAME_SECONDS);
        for (int slept = played; slept + 1 < played + frames; ++slept) {
            ASSERT_EQ(looks[slept], looks[std::max(played - 1, 0)]) << "a change slept through at frame " << slept;
        }
        played += frames;
        ASSERT_EQ(DrawnLook(sleeping, run), looks[played - 1]) << "frame " << played - 1;
    }
    EXPECT_EQ(sleeping.problems(), 0) << sleeping.lastProblem();
    // A page that never slept would pass the rest.
    EXPECT_LT(drawn, calmFrames * 3 / 4) << "the page slept";
}

INSTANTIATE_TEST_SUITE_P(Screens, SleepingPageTest,
                         ::testing::Values(ScreenCase{"Recipes", false, {"HourlyTimeText"}},
                                           ScreenCase{"Pantry", true, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(Runs, TimeJumpTest,
                         ::testing::Values(JumpCase{"FullBakery", nullptr, true, 20},
                                           JumpCase{"SuperCharged", nullptr, true, 20, 900},
                                           JumpCase{"Active", "active", false, 40},
                                           JumpCase{"Monkey", "monkey", false, 15}),
                         [](const auto& param) { return std::string(param.param.name); });
