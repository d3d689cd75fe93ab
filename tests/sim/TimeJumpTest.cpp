// A run that jumps through its quiet stretches ends exactly where the same run stepped through
// every fixed step ends: the committed store and every station's bars, value for value. So does a
// page that sleeps between the changes it must draw.

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "sim/SimBakery.h"
#include "sim/Strategy.h"
#include "wallet/FinanceMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace {

struct JumpCase {
    const char* name;
    const char* strategy; // none: nobody plays
    bool staffed;         // every recipe owned and staffed from the start
    double minutes;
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

// What the page would draw of every object: shown or not, and its text.
std::string SceneLook(const Scene& scene) {
    std::ostringstream out;
    for (const GameObject* object : scene.objects()) {
        out << object->name() << ' ' << object->activeSelf();
        if (const Text* text = object->text()) {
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
    auto player = run.strategy ? Strategy::Named(run.strategy, 7) : nullptr;
    const double end = bakery.elapsedSeconds() + run.minutes * 60;
    while (bakery.elapsedSeconds() < end) {
        if (player) {
            player->Act(bakery);
        }
        bakery.Play(player ? player->ThinkSeconds() : 60);
    }
    EXPECT_EQ(bakery.problems(), 0) << bakery.lastProblem();
    return {bakery.Saved(), StationState(), SceneLook(bakery.game().scene())};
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

INSTANTIATE_TEST_SUITE_P(Runs, TimeJumpTest,
                         ::testing::Values(JumpCase{"FullBakery", nullptr, true, 20},
                                           JumpCase{"Active", "active", false, 40},
                                           JumpCase{"Monkey", "monkey", false, 15}),
                         [](const auto& param) { return std::string(param.param.name); });
