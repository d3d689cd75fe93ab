#pragma once
// Checks authored event definitions, against each other and against the event recipes, before
// they are compiled into the game.

#include "gifts/EventSO.h"
#include "recipebook/TaskDefinitionFolders.h"

#include <string>
#include <vector>

// One event definition and the content file it came from (named in errors).
struct EventDefinitionFile {
    std::string file;
    EventSO record;
};

// Stops at the first fault, as one line "<file>: field "<field>": <what is wrong>". Refused:
// - id repeated, Name empty;
// - GroupType other than 2 (HALLOWEEN) or 3 (WINTER);
// - a start or end date missing from some year (31 April, 29 February: an occurrence is built
//   for the current year), or an end on or before the start within the same month (it would
//   never run);
// - pictures that are not plain paths under content/ (the banners may be empty);
// - Tasks other than exactly the Names of the EventTasks recipes of its group, each once;
// - a group whose recipes' weights add up to less than 2, so that an event box draws nothing.
// The recipes themselves should have passed TaskDefinitionCheck.
class EventDefinitionCheck {
public:
    EventDefinitionCheck(const std::vector<EventDefinitionFile>& events, const TaskDefinitionFolders& recipes);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
};
