// TaskMgr: production while the game was closed. Each station is advanced in closed form from
// one estimate of the items it would have made; nothing is simulated step by step.
//
// The arithmetic is 32-bit float in exactly the order written here: that order fixes the
// rounding, and with it the coins and levels a return gives on every build.

#include "recipebook/TaskMgr.h"

#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/WholeNumber.h"
#include "frame/services/Services.h"
#include "recipes/QualityRolls.h"
#include "recipes/Task.h"
#include "recipes/TaskRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// No baker: only the bake in the oven when the player left goes on.
void AdvanceWithoutBaker(Task& task, float production) {
    if (!task.TimerFilling) {
        return;
    }
    if (production < 1) {
        task.TimeBar->SetPercentage(production / static_cast<float>(task.MaxValues) * 100.0f);
    } else {
        task.TimerFinished();
    }
}

// A baker, and the batch not full yet.
void FillBatch(Task& task, float production) {
    task.TimeBar->SetPercentage(0);
    task.currProgress = WholeNumber(production);
}

// A baker without a cashier: the batch is full and waits for the sell button.
void FillBatchToWait(Task& task) {
    task.BatchBar->SetPercentage(100);
    task.SellButton->button()->SetInteractable(true);
    task.GoButton->button()->SetInteractable(false);
    task.TimerFilling = false;
    task.currProgress = task.MaxValues;
    task.TimeBar->Clear();
}

bool SendsSpecialsToTrays(const Task& task) {
    return task.distributorHired &&
           std::find(task.taskSettings.begin(), task.taskSettings.end(), TRAY) != task.taskSettings.end();
}

// The rolls of the items made: one per item, rounded up, and at least one.
std::int64_t RollCount(float production) {
    if (!(production > 1.0f)) {
        return 1;
    }
    // The fewest rolls k whose float value reaches the production (k itself rounds above 2^24).
    auto rolls = static_cast<std::int64_t>(std::ceil(production));
    while (rolls > 1 && static_cast<float>(rolls - 1) >= production) {
        --rolls;
    }
    return rolls;
}

// One quality roll per item made, drawn as counts: specials whose option is TRAY go to the trays.
// The rolled items are still sold with the rest.
void RollSpecials(TaskMgr& book, Task& task, float production) {
    RandomSource& random = task.services().random;
    const QualityRolls::Counts counts = QualityRolls(task.QualityValue).Draw(random, RollCount(production));
    if (task.IsRegular()) {
        task_rules::CountAwayRolls(task.taskData->id, counts);
    }
    // Where one special goes depends only on the trays when the first of its quality comes (a
    // stack takes the rest; with no tray they all go to the batch), so the qualities are filed in
    // the order their first items would have come: next is the quality of any one waiting item.
    std::array<std::int64_t, NUM_SPECIAL_QUALITIES> waiting{};
    std::int64_t total = 0;
    for (int quality = UNCOMMON; quality <= LEGENDARY; ++quality) {
        if (task.taskSettings[static_cast<std::size_t>(quality - UNCOMMON)] == TRAY) {
            waiting[static_cast<std::size_t>(quality - UNCOMMON)] = counts[static_cast<std::size_t>(quality)];
            total += counts[static_cast<std::size_t>(quality)];
        }
    }
    while (total > 0) {
        auto pick = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(total)));
        std::size_t next = 0;
        while (pick >= waiting[next]) {
            pick -= waiting[next];
            ++next;
        }
        book.AddRares(*task.taskData, static_cast<int>(next) + UNCOMMON, waiting[next]);
        total -= waiting[next];
        waiting[next] = 0;
    }
}

float LevelNeed(const Task& task) { return task_rules::LevelNeed(task.currentLevel, task.MaxValues); }

void GainLevel(Task& task) {
    task.upgradePoints += 1;
    // Up to and including the gain that reaches level 6: one step further than online.
    if (task.currentLevel <= 5) {
        task.MaxValues += task.taskData->LvlUpBatchIncrease;
    }
    task.BatchBar->IncrementFillPercentage = 1.0f / static_cast<float>(task.MaxValues);
    task.currentLevel += 1;
    task.SetLevelText(false);
}

// Spends the items sold on levels up to the cap; returns the new batch count.
int GainLevelsWhileAway(Task& task, std::int64_t xp, int leftover) {
    const int cap = task.LevelCap();
    float need = 0;
    while (true) {
        need = LevelNeed(task);
        if (need >= static_cast<float>(xp) || task.currentLevel >= cap) {
            break;
        }
        GainLevel(task);
        xp -= WholeNumber(need);
        if (xp < 1) {
            return leftover;
        }
    }
    if (xp > task.MaxValues && task.currentLevel < cap) {
        task.LVLBar->SetPercentage(std::min(static_cast<float>(xp) / need * 100.0f, 100.0f));
    } else if (task.currentLevel >= cap) {
        task.LVLBar->SetPercentage(0);
        task.SetLevelText(true);
    }
    return static_cast<int>(xp % task.MaxValues);
}

// A baker and a cashier: whole batches are sold; returns their coins.
float SellBatches(TaskMgr& book, Task& task, float production) {
    if (SendsSpecialsToTrays(task)) {
        RollSpecials(book, task, production);
    }
    task.TimeBar->SetPercentage(0);
    const int made = WholeNumber(production);
    const int leftover = made % task.MaxValues;
    const float need = LevelNeed(task);
    const std::int64_t xp =
        static_cast<std::int64_t>(made) + WholeNumber(need * (task.LVLBar->GetPercentage() / 100.0f));
    task.currProgress = xp < 1 ? leftover : GainLevelsWhileAway(task, xp, leftover);
    // Counted with the batch size from before the level-ups.
    const float sold = static_cast<float>(WholeNumber(production - static_cast<float>(leftover)));
    const auto coins = static_cast<float>(WholeNumber(task.Cost * sold));
    task.TimerFinished();
    return coins;
}

} // namespace

float TaskMgr::OfflineProduction(const Task& task, std::int64_t minutes, Tick lastTime) {
    const float speed = task.Speed;
    const float secondsPerItem = task_rules::SecondsPerItem(speed);
    const auto inBatch = static_cast<float>(task.currProgress);
    float production = static_cast<float>(minutes * 60) / secondsPerItem + inBatch;
    if (lastTime < task.BoostEndTime) {
        // The whole boost left at departure counts, however short the absence, and the batch
        // counts a second time with it.
        // No boost runs longer than a full one; a save claiming more (a hostile end, or a clock set
        // back after the boost began) gets a full boost, so the rolls of a return stay bounded.
        const auto fullBoost = static_cast<std::int64_t>(std::ceil(task.book->BoostLength()));
        const std::int64_t boostMinutes = std::min((task.BoostEndTime - lastTime) / MINUTE_TICKS, fullBoost);
        production = production + ((speed * 50.0f * static_cast<float>(boostMinutes * 60)) / 80000.0f + inBatch);
    }
    return production * 0.5f;
}

float TaskMgr::CalculateOfflineCommon(Task& task, std::int64_t minutes, Tick lastTime) {
    const float production = OfflineProduction(task, minutes, lastTime);
    float coins = 0;
    if (!task.WorkerHired[0]) {
        AdvanceWithoutBaker(task, production);
    } else if (production < static_cast<float>(task.MaxValues)) {
        FillBatch(task, production);
    } else if (!task.WorkerHired[1]) {
        FillBatchToWait(task);
    } else {
        coins = SellBatches(*this, task, production);
    }
    task.UpdateFromSave();
    return coins;
}

float TaskMgr::ProcessTimeAway(std::int64_t minutes, Tick lastTime) {
    float coins = 0;
    for (const std::map<int, Task*>* stations : {&Tasks, &GiftTasks, &EventTasks}) {
        for (const auto& [index, task] : *stations) {
            coins += CalculateOfflineCommon(*task, minutes, lastTime);
        }
    }
    return coins;
}
