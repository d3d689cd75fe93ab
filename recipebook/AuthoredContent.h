#pragma once
// The recipe definitions of content/, compiled into the game at build time.

#include "frame/core/ContentLibrary.h"

// Adds the folders "Tasks", "GiftTasks" and "EventTasks" to the library, each in file-name
// order. The records passed TaskDefinitionCheck when they were compiled, so ids, SortIDs and
// worker lists can be relied on. Defined by the source crumbcontent generates (library
// crumbauthored); call it once, before the scene is built.
void AddAuthoredContent(ContentLibrary& library);
