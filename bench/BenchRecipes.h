#pragma once
// The generated recipe books of the benchmarks.

#include "recipes/TaskSO.h"

#include <functional>
#include <string>
#include <vector>

// `count` regular recipes owned from the start, with three cheap workers; `shape` sets each one's
// batch, speed and price from its id.
inline std::vector<TaskSO> GeneratedRecipes(int count, const std::function<void(TaskSO&)>& shape) {
    std::vector<TaskSO> recipes;
    for (int id = 0; id < count; ++id) {
        TaskSO recipe;
        recipe.id = id;
        recipe.SortID = id;
        recipe.Name = "Recipe" + std::to_string(id);
        recipe.workerCosts = {1, 2, 3};
        recipe.workersNames = {"a", "b", "c"};
        recipe.workerPics = {"a", "b", "c"};
        recipe.DependencyTaskID = -1;
        shape(recipe);
        recipes.push_back(recipe);
    }
    return recipes;
}
