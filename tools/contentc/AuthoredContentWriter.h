#pragma once
// The C++ source that compiles authored recipe, event and award definitions into the game.

#include "progress/AwardDefinitionCheck.h"
#include "recipebook/EventDefinitionCheck.h"
#include "recipebook/TaskDefinitionFolders.h"

#include <string>
#include <vector>

class AuthoredContentWriter {
  public:
    // The source of AddAuthoredContent (recipebook/AuthoredContent.h): one TaskSO, EventSO or
    // AwardSO initializer per record, every field set, folders and records in the given order
    // (the events in folder "Events", the awards in "Awards"). The input should have passed
    // TaskDefinitionCheck, EventDefinitionCheck and AwardDefinitionCheck. Equal input gives
    // byte-equal source.
    static std::string Source(const TaskDefinitionFolders& folders, const std::vector<EventDefinitionFile>& events,
                              const std::vector<AwardDefinitionFile>& awards);

    // One record as a TaskSO{...}, EventSO{...} or AwardSO{...} initializer, each field on its
    // own line at the given indent.
    static std::string Record(const TaskSO& record, const std::string& indent);
    static std::string Record(const EventSO& record, const std::string& indent);
    static std::string Record(const AwardSO& record, const std::string& indent);
};
