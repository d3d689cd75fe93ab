#pragma once
// The recipe, event and award definitions of content/, compiled into the game at build time.

#include "frame/core/ContentLibrary.h"

// Adds the folders "Tasks", "GiftTasks" and "EventTasks" (TaskSO), "Events" (EventSO) and
// "Awards" (AwardSO) to the library, each in file-name order. The records passed
// TaskDefinitionCheck, EventDefinitionCheck and AwardDefinitionCheck when they were compiled, so
// ids, SortIDs, worker lists, event dates, event recipe lists, award targets and recipe ids can
// be relied on. Defined by the source crumbcontent generates (library
// crumbauthored); call it once, before the scene is built.
void AddAuthoredContent(ContentLibrary& library);
