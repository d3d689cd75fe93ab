#pragma once
// The C++ source that compiles authored recipe definitions into the game.

#include "recipebook/EventDefinitionCheck.h"
#include "recipebook/TaskDefinitionFolders.h"

#include <string>

class AuthoredContentWriter {
  public:
    // The source of AddAuthoredContent (recipebook/AuthoredContent.h): one TaskSO initializer
    // per recipe and one EventSO initializer per event (folder "Events"), every field set,
    // folders and records in the given order. The folders should have passed
    // TaskDefinitionCheck and EventDefinitionCheck. Equal input gives byte-equal source.
    static std::string Source(const TaskDefinitionFolders& folders, const std::vector<EventDefinitionFile>& events = {});

    // One record as a TaskSO{...} initializer, each field on its own line at the given indent.
    static std::string Record(const TaskSO& record, const std::string& indent);
};
