/*
 * Checks the run options first, with flags the parser accepts and flags it refuses, then plays
 * short simulated runs and looks at what the game holds afterwards. A run is driven by a strategy
 * acting second by second, by staffing the recipes directly, or by a whole simulation. The results
 * are read through static calls, so they are read while the run's bakery is still alive.
 */
#include "progress/StatsManager.h"
#include "shell/GameMgr.h"
#include "shell/SaveMgr.h"
#include "sim/BakeryInvariants.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "sim/ActiveStrategy.h"
#include "sim/Simulation.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A refused parse fails the test but still returns default options, so the caller's remaining
// checks run instead of reading an empty optional.
SimOptions Options(std::vector<std::string> args) {
    std::string error;
    auto options = SimOptions::Parse(args, error);
    EXPECT_TRUE(options) << error;
    return options.value_or(SimOptions{});
}

} // namespace

TEST(SimOptionsTest, ReadsTheFlagsAndNamesTheFirstWrongOne) {
    const SimOptions options =
        Options({"--hours", "1.5", "--strategy", "monkey", "--seed", "42", "--sessions", "2h/30m,20s/1d"});
    EXPECT_EQ(options.hours, 1.5);
    EXPECT_EQ(options.strategy, "monkey");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.sessions.At(0).playSeconds, 7200);
    // Two pairs were given, so index 3 wraps round to the second, 20s/1d, whose absence is 86400
    // seconds.
    EXPECT_EQ(options.sessions.At(3).awaySeconds, 86400) << "the pattern repeats";

    const std::vector<std::vector<std::string>> wrong = {
        {"--hours", "0"},         {"--hours", "nan"},        {"--hours", "2000"},  {"--strategy", "lazy"},
        {"--seed", "-1"},         {"--sessions", "2h"},      {"--sessions", "2x/1h"}, {"--sessions", "0m/1h"},
        {"--hours"},              {"--colour", "red"},
    };
    for (const auto& args : wrong) {
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(args, error)) << args[0];
        // The message has to name the flag itself, also where its value is missing.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(SimulationTest, AnAbsenceIsPaidThroughTheOfflineReturn) {
    SimBakery bakery(3);
    ActiveStrategy player;
    for (int second = 0; second < 5 * 60; ++second) {
        player.Act(bakery);
        bakery.Play(1);
    }
    ASSERT_TRUE(TaskMgr::Instance().Tasks.at(0)->WorkerHired[1]) << "the active player has staffed a recipe";
    EXPECT_GT(StatsManager::Instance().GetAwardsClaimed(), 0) << "the active player claims the awards it reaches";
    bakery.LeaveFor(2 * 3600);
    // Trusted time is handed on a few seconds after its answer.
    bakery.Play(8);
    EXPECT_TRUE(GameMgr::Instance().OfflinePopupInst) << "the return is offered";
    EXPECT_GT(SaveMgr::Instance().OfflineCoins, 0);
    // Dividing both sides down to whole minutes lets the saved time lag the clock by some seconds
    // within the same minute.
    EXPECT_EQ(SaveMgr::Instance().lastTicks / MINUTE_TICKS,
              (SimBakery::START_TICKS + static_cast<Tick>(bakery.elapsedSeconds()) * SECOND_TICKS) / MINUTE_TICKS);
    EXPECT_EQ(bakery.problems(), 0) << bakery.lastProblem();
}

TEST(SimulationTest, AStaffedBakeryOwnsAndBakesEveryRecipeAfterItsReload) {
    SimBakery bakery(3);
    bakery.StaffEveryRecipe();
    bakery.Frame();
    for (const auto& [id, station] : TaskMgr::Instance().Tasks) {
        EXPECT_TRUE(station->Purchased) << station->taskData->Name;
        EXPECT_EQ(station->WorkerHired, (std::array{true, true, true})) << station->taskData->Name;
        EXPECT_TRUE(station->TimerFilling) << station->taskData->Name << " bakes";
    }
    EXPECT_EQ(bakery.problems(), 0) << bakery.lastProblem();
}

TEST(SimulationTest, OneSeedPlaysOneRun) {
    auto play = [](unsigned seed) {
        SimOptions options;
        options.strategy = "monkey";
        options.seed = seed;
        options.hours = 0.05;
        Simulation simulation(options);
        simulation.Run();
        // The digest is taken before the local simulation is destroyed, and the second run starts
        // only after that.
        return BakeryInvariants::Digest();
    };
    EXPECT_EQ(play(5), play(5));
}
