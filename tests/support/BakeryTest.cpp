/*
 * Runs a game on recipes the test defines and can end it and start another on the same stored
 * data. The definitions stay in the content library and the saved values in the backend, so both
 * outlast a single game. Each start opens a scene scope on the new game and runs one frame; each
 * end drops the scope before the game whose scene it refers to.
 */
#include "tests/support/BakeryTest.h"

#include "frame/view/Button.h"
#include "frame/core/GameObject.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

// A negative sort id falls back to the id. Recipes form a chain: recipe 3 depends on recipe 2 at
// level 2, and recipe 0 has -1 for its dependency.
TaskSO Recipe(int id, int sortId) {
    TaskSO recipe;
    recipe.id = id;
    recipe.SortID = sortId < 0 ? id : sortId;
    recipe.Name = "Recipe" + std::to_string(id);
    recipe.MainPic = "art/desserts/test.svg";
    recipe.workerCosts = {3, 8, 30};
    recipe.workersNames = {"Baker", "Cashier", "Manager"};
    recipe.workerPics = {"art/workers/a.svg", "art/workers/b.svg", "art/workers/c.svg"};
    recipe.DependencyTaskID = id == 0 ? -1 : id - 1;
    recipe.DependencyLvl = 2;
    return recipe;
}

void BakeryTest::Launch(std::vector<TaskSO> regular, std::vector<TaskSO> gifts, std::vector<TaskSO> events,
                        std::vector<EventSO> seasons) {
    // The old game's stations point into the definitions: end it before replacing them.
    scope_.reset();
    game_.reset();
    content_.Add<TaskSO>("Tasks", std::move(regular));
    content_.Add<TaskSO>("GiftTasks", std::move(gifts));
    content_.Add<TaskSO>("EventTasks", std::move(events));
    content_.Add<EventSO>("Events", std::move(seasons));
    game_ = std::make_unique<Game>(platform.services(), content_);
    scope_.emplace(game_->scene());
    game_->Frame(1.0 / 60.0);
}

void BakeryTest::Relaunch() {
    game_->Frame(1.0 / 60.0);
    StartOnCommitted();
}

void BakeryTest::KillAndRelaunch() { StartOnCommitted(); }

void BakeryTest::StartOnCommitted() {
    scope_.reset();
    game_.reset();
    // The game was built on this platform's services, so the platform goes after it; the new one
    // reads the same backend.
    relaunched_.reset();
    relaunched_ = std::make_unique<MemoryPlatform>(backend, log.Sink());
    game_ = std::make_unique<Game>(relaunched_->services(), content_);
    scope_.emplace(game_->scene());
    game_->Frame(1.0 / 60.0);
}

void BakeryTest::AuthorAwards(std::vector<AwardSO> awards) { content_.Add<AwardSO>("Awards", std::move(awards)); }

void BakeryTest::ClearSave() {
    platform.store().DeleteAll();
    platform.store().Commit();
}

void BakeryTest::TearDown() {
    // The game ends before the base class verifies the log, so lines logged while it closes count
    // too.
    scope_.reset();
    game_.reset();
    PlatformTest::TearDown();
}

TaskMgr& BakeryTest::book() { return TaskMgr::Instance(); }
FinanceMgr& BakeryTest::wallet() { return FinanceMgr::Instance(); }
GameMgr& BakeryTest::shell() { return GameMgr::Instance(); }
Task& BakeryTest::Station(int id) { return *book().Tasks.at(id); }
Task& BakeryTest::Gift(int index) { return *book().GiftTasks.at(index); }
Task& BakeryTest::Event(int index) { return *book().EventTasks.at(index); }

void BakeryTest::BakeBatch(Task& station) {
    // Bake is pressed before every step; the guard stops after 100000 steps if the batch never
    // fills.
    for (int guard = 0; guard < 100000 && station.currProgress < station.MaxValues; ++guard) {
        station.GoButton->button()->Press();
        Steps(1);
    }
}
