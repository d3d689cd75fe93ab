// TaskMgr: the reset when the store is sold.

#include "frame/view/DisplayLayer.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"

// The routine owns the callback and finishes in one pass. The callback runs last, after the
// enabled regular stations are reset and the enabled stations are saved.
void TaskMgr::Prestige(FinishedPrestige FinishedCallBack) {
    StartRoutine([this, finished = std::move(FinishedCallBack)]() -> Wait {
        if (SpecialGO) {
            SpecialGO->SetEnabled(false);
        }
        for (auto& [id, station] : Tasks) {
            if (station->TaskCanvas->enabled()) {
                station->Prestige();
            }
        }
        SaveAllTasks();
        finished();
        return Wait::Finished();
    });
}
