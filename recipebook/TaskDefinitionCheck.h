#pragma once
// Checks authored recipe definitions before they are compiled into the game.

#include "recipebook/TaskDefinitionFolders.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Runs over the three folders together, regular then gift then event recipes, each folder in
// its delivered order, and stops at the first fault. The fault is one line:
//   <file>: field "<field>": <what is wrong>
// Refused, in the order the fields are declared:
// - id: not the next number of one gapless count over the folders in that order (a gap, a
//   repeat, a folder out of id order), since the saved keys are built from it;
// - SortID: outside 0..N-1 over all N recipes, or repeated;
// - Name: empty, or repeated (tray stacks and name lookups are keyed by it);
// - group: not BASIC in Tasks, not GIFT in GiftTasks, BASIC or GIFT in EventTasks;
// - MainPic, workerPics: not a plain relative path under content/ (pictures become URLs);
// - MaxValues below 1; workerCosts, workersNames, workerPics without exactly three entries;
// - DependencyTaskID neither -1 nor a regular id; DependencyPrestige other than -1 without a
//   dependency recipe (such a recipe could never be listed);
// - GiftChance: not 0 in Tasks, not above 0 in GiftTasks and EventTasks; gift weights adding up
//   to less than MIN_GROUP_WEIGHT (named on the last gift file).
class TaskDefinitionCheck {
  public:
    // A draw takes a whole number from 1 up to the group's total weight, excluded: below 2 there
    // is none to take.
    static constexpr float MIN_GROUP_WEIGHT = 2;

    explicit TaskDefinitionCheck(const TaskDefinitionFolders& folders);

    bool Ok() const { return error_.empty(); }
    // The first fault; empty when Ok.
    const std::string& Error() const { return error_; }

  private:
    void CheckGiftWeight(const std::vector<TaskDefinitionFile>& gifts);
    // folderName is the content folder ("Tasks", "GiftTasks", "EventTasks"); it decides the kind.
    void CheckFolder(const std::vector<TaskDefinitionFile>& folder, std::string_view folderName);
    std::string RecordFault(const std::vector<TaskDefinitionFile>& folder, size_t index,
                            std::string_view folderName);
    std::string IdFault(const std::vector<TaskDefinitionFile>& folder, size_t index);
    std::string SortIdFault(const TaskDefinitionFile& entry);
    std::string NameFault(const TaskDefinitionFile& entry);

    std::string error_;
    int recipeCount_ = 0;
    int regularCount_ = 0;
    int nextId_ = 0;
    // Who first used an id, SortID or Name, to name both files when one repeats.
    std::map<int, const std::string*> idFiles_;
    std::map<int, const std::string*> sortIdFiles_;
    std::map<std::string, const std::string*> nameFiles_;
};
