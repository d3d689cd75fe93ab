// The soak: the active player and the monkey play days of game time with absences in between; at
// every minute the bakery's rules are checked, and at random minutes the game is saved and opened
// again, which must bring back the state it had. CRUMB_SOAK_DAYS makes the run longer (make soak).

#include "frame/core/RandomSource.h"
#include "sim/BakeryInvariants.h"
#include "sim/Simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Soak {
    const char* strategy;
    unsigned seed;
};

double SoakDays() {
    const char* days = std::getenv("CRUMB_SOAK_DAYS");
    return days ? std::atof(days) : 3;
}

// Half an hour of play a day in the short soak; the long one plays eight hours a day.
const char* Sessions() { return std::getenv("CRUMB_SOAK_DAYS") ? "8h/16h" : "30m/1d"; }

class SoakTest : public ::testing::TestWithParam<Soak> {};

} // namespace

TEST_P(SoakTest, RulesHoldAndReloadsKeepTheState) {
    SimOptions options;
    options.strategy = GetParam().strategy;
    options.seed = GetParam().seed;
    options.hours = SoakDays() * 24;
    std::string error;
    options.sessions = *SessionPattern::Parse(Sessions(), error);

    Simulation simulation(options);
    BakeryInvariants invariants;
    RandomSource reloads(options.seed);
    int reloaded = 0;
    std::vector<std::string> broken;
    simulation.OnMinute([&](SimBakery& bakery) {
        const std::string when = std::to_string(bakery.elapsedSeconds() / 3600) + " h: ";
        for (const std::string& line : invariants.Check()) {
            if (broken.size() < 20) {
                broken.push_back(when + line);
            }
        }
        if (reloads.Range(0, 20) == 0) {
            const std::string before = BakeryInvariants::Digest();
            bakery.Reload();
            ++reloaded;
            EXPECT_EQ(BakeryInvariants::Digest(), before) << when << "after a reload";
        }
    });
    simulation.Run();

    EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
    EXPECT_GT(reloaded, 0);
    EXPECT_EQ(simulation.bakery().problems(), 0) << simulation.bakery().lastProblem();
}

INSTANTIATE_TEST_SUITE_P(Players, SoakTest, ::testing::Values(Soak{"active", 7}, Soak{"monkey", 11}),
                         [](const auto& player) { return std::string(player.param.strategy); });
