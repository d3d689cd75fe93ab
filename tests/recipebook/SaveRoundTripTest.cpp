/*
 * Plays one station in a game whose store is an SQLite file, shuts that game down, then starts a
 * second game on the same file and compares the station and the coins with what the first run
 * left. The state is captured as a plain struct because the station itself is gone by the time of
 * the comparison.
 */
#include "app/Game.h"
#include "frame/view/Filler.h"
#include "platform/memory/MemoryPlatform.h"
#include "platform/native/SqliteStoreBackend.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <filesystem>
#include <unistd.h>

namespace {

// What a player would notice if a relaunch lost it.
struct StationState {
    int currentLevel, upgradePoints, currProgress, MaxValues;
    float Cost, Speed, QualityValue, SpeedProgressPercentage, lvlBar, batchBar;
    bool TimerFilling, Purchased;
    std::array<bool, 3> WorkerHired;
    std::array<TASK_SETTINGS, 4> taskSettings;

    static StationState Of(const Task& t) {
        // The values are matched by position, so their order has to follow the declarations above;
        // swapping Cost and Speed would still compile.
        return {t.currentLevel, t.upgradePoints, t.currProgress, t.MaxValues, t.Cost, t.Speed, t.QualityValue,
                t.SpeedProgressPercentage, t.LVLBar->GetPercentage(), t.BatchBar->GetPercentage(), t.TimerFilling,
                t.Purchased, t.WorkerHired, t.taskSettings};
    }
    // Floats are compared exactly, so the store has to return each one unchanged.
    friend bool operator==(const StationState&, const StationState&) = default;
};

std::vector<TaskSO> Menu() {
    std::vector<TaskSO> recipes{Recipe(0), Recipe(1)};
    recipes[0].MaxValues = 2;
    return recipes;
}

} // namespace

TEST(SaveRoundTrip, ASqliteSaveRestoresEveryStationFieldOnTheNextRun) {
    // The process id keeps test runs side by side from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("crumb-roundtrip-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(path);
    TestLog log;
    Log logger(log.Sink());
    ContentLibrary content;
    content.Add<TaskSO>("Tasks", Menu());

    StationState saved{};
    float coins = 0;
    {
        // The inner block destroys the first game, then its platform and backend, before the file
        // is opened again.
        SqliteStoreBackend backend(path, logger);
        MemoryPlatform platform(backend, log.Sink());
        Game game(platform.services(), content);
        SceneScope scope(game.scene());
        game.Frame(1.0 / 60);
        Task& station = *TaskMgr::Instance().Tasks.at(0);
        for (int sale = 0; sale < 5; ++sale) {
            // Filling the batch by hand spares the bakes. MaxValues is read anew each time because
            // levelling up can raise it.
            station.currProgress = station.MaxValues;
            station.SellProduct(true);
            game.RunFrames(4);
        }
        station.Speed = 115;
        station.SpeedProgressPercentage = 25;
        station.taskSettings[3] = TRAY;
        station.WorkerHired[0] = true;
        // Leaves an item in the oven and a started batch, so the timer flag and the progress are
        // not at their resting values.
        station.DoTask();
        station.IncreaseProgress();
        station.Save();
        game.Frame(1.0 / 60);
        saved = StationState::Of(station);
        coins = FinanceMgr::Instance().GetCoins();
    }
    SqliteStoreBackend backend(path, logger);
    MemoryPlatform platform(backend, log.Sink());
    Game game(platform.services(), content);
    SceneScope scope(game.scene());
    game.Frame(1.0 / 60);
    EXPECT_TRUE(StationState::Of(*TaskMgr::Instance().Tasks.at(0)) == saved);
    // Two untouched stations would also be equal; level 3 proves that the sales took effect before
    // the save.
    EXPECT_EQ(saved.currentLevel, 3);
    EXPECT_FLOAT_EQ(FinanceMgr::Instance().GetCoins(), coins);
    log.Verify();
    // SQLite can leave a write-ahead log and a shared-memory file beside the database.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
}
