// A run that jumps through its quiet stretches ends exactly where the same run stepped through
// every fixed step ends: the committed store and every station's bars, value for value.

#include "frame/view/Filler.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "sim/SimBakery.h"
#include "sim/Strategy.h"
#include "wallet/FinanceMgr.h"

#include <gtest/gtest.h>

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
    return {bakery.Saved(), StationState()};
}

class TimeJumpTest : public ::testing::TestWithParam<JumpCase> {};

} // namespace

TEST_P(TimeJumpTest, AJumpedRunEndsWhereTheSteppedRunEnds) {
    const EndState stepped = Play(GetParam(), SimBakery::Stepping::EveryStep);
    const EndState jumped = Play(GetParam(), SimBakery::Stepping::Jumps);
    EXPECT_EQ(jumped.stations, stepped.stations);
    ASSERT_EQ(jumped.saved.size(), stepped.saved.size());
    for (const auto& [key, value] : stepped.saved) {
        auto found = jumped.saved.find(key);
        ASSERT_NE(found, jumped.saved.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TimeJumpTest,
                         ::testing::Values(JumpCase{"FullBakery", nullptr, true, 20},
                                           JumpCase{"Active", "active", false, 40},
                                           JumpCase{"Monkey", "monkey", false, 15}),
                         [](const auto& param) { return std::string(param.param.name); });
