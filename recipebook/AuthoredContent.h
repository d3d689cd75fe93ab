#pragma once
// The recipe and event definitions of content/, compiled into the game at build time.

#include "frame/core/ContentLibrary.h"

// Adds the folders "Tasks", "GiftTasks" and "EventTasks" (TaskSO) and "Events" (EventSO) to the
// library, each in file-name order. The records passed TaskDefinitionCheck and
// EventDefinitionCheck when they were compiled, so ids, SortIDs, worker lists, event dates and
// event recipe lists can be relied on. Defined by the source crumbcontent generates (library
// crumbauthored); call it once, before the scene is built.
void AddAuthoredContent(ContentLibrary& library);
