#pragma once
// The C++ source that compiles authored recipe and award definitions into the game.

#include "progress/AwardDefinitionCheck.h"
#include "recipebook/TaskDefinitionFolders.h"

#include <string>
#include <vector>

class AuthoredContentWriter {
  public:
    // The source of AddAuthoredContent (recipebook/AuthoredContent.h): one TaskSO or AwardSO
    // initializer per record, every field set, folders and records in the given order. The
    // folders should have passed TaskDefinitionCheck and AwardDefinitionCheck. Equal folders give
    // byte-equal source.
    static std::string Source(const TaskDefinitionFolders& folders, const std::vector<AwardDefinitionFile>& awards);

    // One record as a TaskSO{...} initializer, each field on its own line at the given indent.
    static std::string Record(const TaskSO& record, const std::string& indent);
    static std::string Record(const AwardSO& record, const std::string& indent);
};
