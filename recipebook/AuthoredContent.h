#pragma once
// The recipe and award definitions of content/, compiled into the game at build time.

#include "frame/core/ContentLibrary.h"

// Adds the folders "Tasks", "GiftTasks", "EventTasks" (TaskSO) and "Awards" (AwardSO) to the
// library, each in file-name order. The records passed TaskDefinitionCheck and
// AwardDefinitionCheck when they were compiled, so ids, SortIDs, worker lists, award targets and
// recipe ids can be relied on. Defined by the source crumbcontent generates (library
// crumbauthored); call it once, before the scene is built.
void AddAuthoredContent(ContentLibrary& library);
