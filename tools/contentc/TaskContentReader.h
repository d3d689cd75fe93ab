#pragma once
// The recipe folders of a content directory, read from disk.

#include "recipebook/EventDefinitionCheck.h"
#include "recipebook/TaskDefinitionFolders.h"

#include <filesystem>
#include <string>

// Reads <contentDir>/Tasks, GiftTasks and EventTasks: in each, every regular file whose name
// ends in ".json", in byte-wise file-name order (the order the game receives them), each
// through TaskRecordJson. Files are named <contentDir>/<folder>/<file> with contentDir as
// given, so a relative "content" gives "content/Tasks/03_honey_roll.json". Stops at the first
// fault (a missing folder, an unreadable file, a refused record). Reading does not check the
// records against each other; that is TaskDefinitionCheck's. The event definitions of
// <contentDir>/Events are read the same way (EventRecordJson) when that folder exists; without
// it the game has no events.
class TaskContentReader {
  public:
    explicit TaskContentReader(const std::filesystem::path& contentDir);

    bool Ok() const { return error_.empty(); }
    // The records read; complete only when Ok.
    const TaskDefinitionFolders& Folders() const { return folders_; }
    const std::vector<EventDefinitionFile>& Events() const { return events_; }
    // The first fault as one line; empty when Ok.
    const std::string& Error() const { return error_; }

  private:
    template <class RecordJson, class File>
    std::string ReadFolder(const std::filesystem::path& folder, std::vector<File>& out);

    TaskDefinitionFolders folders_;
    std::vector<EventDefinitionFile> events_;
    std::string error_;
};
