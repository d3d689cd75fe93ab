#pragma once
// Authored recipe definitions as read from the content folders, before they reach the game.

#include "recipes/TaskSO.h"

#include <string>
#include <vector>

// One definition and the content file it came from; the file is only used to name it in errors.
struct TaskDefinitionFile {
    std::string file;
    TaskSO record;
};

// The three recipe folders, each in the order the game receives them (file-name order).
struct TaskDefinitionFolders {
    std::vector<TaskDefinitionFile> Tasks;
    std::vector<TaskDefinitionFile> GiftTasks;
    std::vector<TaskDefinitionFile> EventTasks;
};
