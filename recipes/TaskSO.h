#pragma once
// The authored definition of one recipe; read-only while the game runs.

#include <string>
#include <vector>

enum class TaskType : int { COOKIES = 0, DONUTS = 1, SQUARES = 2, BREADS = 3, CAKES = 4, PIES = 5, MISC = 6, NUM_DESSERT_TYPES = 7 };

enum class TaskGroup : int { BASIC = 0, GIFT = 1, HALLOWEEN = 2, WINTER = 3, NUM_TASK_GROUPS = 4 };

struct TaskSO {
    int id = 0;
    int SortID = 0;
    std::string Name;
    TaskType Type = TaskType::MISC;
    TaskGroup group = TaskGroup::BASIC;
    // Path of the dessert's picture under content/.
    std::string MainPic;
    int MaxValues = 1;
    int LvlUpBatchIncrease = 1;
    float Speed = 100;
    float Cost = 0.25f;
    float UnlockCost = 1;
    float QualityValue = 0.05f;
    std::vector<float> workerCosts;
    std::vector<std::string> workersNames;
    std::vector<std::string> workerPics;
    int DependencyTaskID = 0;
    int DependencyLvl = 0;
    int DependencyPrestige = -1;
    float GiftChance = 0;
    float DisplayMultiplier = 1;

    // A gift or event recipe: not bought with coins, capped by its own level cap.
    bool isGiftOrEvent() const { return GiftChance > 0; }
};
