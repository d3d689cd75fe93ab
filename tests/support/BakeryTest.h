#pragma once
// A headless bakery on the authored scene with a small recipe book of the test's own, and the
// means to close and relaunch it on the same saved state.

#include "app/Game.h"
#include "frame/core/ContentLibrary.h"
#include "gifts/EventSO.h"
#include "progress/AwardSO.h"
#include "recipes/TaskSO.h"
#include "tests/support/TestPlatform.h"

#include <memory>
#include <optional>
#include <vector>

class FinanceMgr;
class GameMgr;
class Task;
class TaskMgr;

// A recipe definition with the base numbers and three workers.
TaskSO Recipe(int id, int sortId = -1);

class BakeryTest : public PlatformTest {
protected:
    void TearDown() override;

    // Starts the game on these definitions; the scene comes up and runs its first frame.
    void Launch(std::vector<TaskSO> regular, std::vector<TaskSO> gifts = {}, std::vector<TaskSO> events = {},
                std::vector<EventSO> seasons = {});
    // The award definitions of the next launches; none unless a test gives some.
    void AuthorAwards(std::vector<AwardSO> awards);
    // Forgets every saved value, as a new player's device would have none.
    void ClearSave();
    // Ends the running game (its last frame committed) and starts a new one on the saved state.
    void Relaunch();
    // Ends the running game without committing its last frame, as a killed page would, and starts
    // a new one on what was committed.
    void KillAndRelaunch();

    Game& game() { return *game_; }
    TaskMgr& book();
    FinanceMgr& wallet();
    GameMgr& shell();
    Task& Station(int id);
    Task& Gift(int index);
    Task& Event(int index);

    // Bakes on the station until its batch is full (each bake started by pressing bake).
    void BakeBatch(Task& station);
    void Steps(int count) { game_->RunFixedSteps(count); }
    void Frames(int count) { game_->RunFrames(count); }

private:
    void StartOnCommitted();

    ContentLibrary content_;
    std::unique_ptr<MemoryPlatform> relaunched_;
    std::optional<SceneScope> scope_;
    std::unique_ptr<Game> game_;
};
