#pragma once
// The C++ source that compiles authored recipe, event and award definitions into the game.

#include "progress/AwardDefinitionCheck.h"
#include "recipebook/EventDefinitionCheck.h"
#include "recipebook/TaskDefinitionFolders.h"
#include "tools/contentc/RowLists.h"

#include <string>
#include <vector>

class AuthoredContentWriter {
  public:
    // The source of AddAuthoredContent (recipebook/AuthoredContent.h): a table of rows per folder,
    // one TaskRow, EventRow or AwardRow per record with every field set, folders and records in
    // the given order (the events in folder "Events", the awards in "Awards"), and the loops that
    // make the records from them. The input should have passed TaskDefinitionCheck,
    // EventDefinitionCheck and AwardDefinitionCheck. Equal input gives byte-equal source.
    static std::string Source(const TaskDefinitionFolders& folders, const std::vector<EventDefinitionFile>& events,
                              const std::vector<AwardDefinitionFile>& awards);

    // One record as a TaskRow{...}, EventRow{...} or AwardRow{...} initializer, each field on its
    // own line at the given indent; its lists join lists' pools.
    // Made for TaskSO, EventSO and AwardSO.
    template <class Record> static std::string Row(const Record& record, const std::string& indent, RowLists& lists);
};
