/*
 * Checks the three recipe folders one after another and keeps only the first fault, an empty
 * string meaning none. The constructor takes the recipe counts first, because the SortID and
 * dependency ranges rest on them, and sums the gift weights only once every record has passed. For
 * each record, id, SortID and Name are held against what earlier records left in the running count
 * and the maps, then come the fields that need no other record. The maps point at file names
 * inside the folders passed in and are read only during construction.
 */
#include "recipebook/TaskDefinitionCheck.h"

#include "recipebook/ContentPath.h"

#include <string_view>

namespace {

std::string Field(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
}

std::string PictureFault(const TaskSO& record) {
    if (!ContentPath::IsPlain(record.MainPic)) {
        return Field("MainPic", ContentPath::RULE);
    }
    // The list may have any length here, since WorkerFault counts its entries only later. The
    // message numbers them from 0.
    for (size_t i = 0; i < record.workerPics.size(); ++i) {
        if (!ContentPath::IsPlain(record.workerPics[i])) {
            return Field("workerPics", "entry " + std::to_string(i) + " " + std::string(ContentPath::RULE));
        }
    }
    return {};
}

std::string GroupFault(const TaskSO& record, std::string_view folder) {
    const TaskGroup group = record.group;
    if (folder == "Tasks" && group != TaskGroup::BASIC) {
        return Field("group", "must be BASIC for a recipe in Tasks");
    }
    if (folder == "GiftTasks" && group != TaskGroup::GIFT) {
        return Field("group", "must be GIFT for a recipe in GiftTasks");
    }
    if (folder == "EventTasks" && (group == TaskGroup::BASIC || group == TaskGroup::GIFT)) {
        return Field("group", "must be an event group, not BASIC or GIFT, for a recipe in EventTasks");
    }
    return {};
}

std::string ThreeEntries(std::string_view field, size_t count) {
    if (count == 3) {
        return {};
    }
    return Field(field, "must hold 3 entries (baker, cashier, manager), found " + std::to_string(count));
}

std::string WorkerFault(const TaskSO& record) {
    std::string fault = ThreeEntries("workerCosts", record.workerCosts.size());
    if (fault.empty()) {
        fault = ThreeEntries("workersNames", record.workersNames.size());
    }
    if (fault.empty()) {
        fault = ThreeEntries("workerPics", record.workerPics.size());
    }
    return fault;
}

std::string GiftChanceFault(const TaskSO& record, bool regular) {
    // Written so that a NaN fails both rules.
    if (regular && record.GiftChance != 0) {
        return Field("GiftChance", "must be 0 for a regular recipe (folder Tasks)");
    }
    // A NaN is not above 0, so the negated test refuses it; a plain "<= 0" would let it through.
    if (!regular && !(record.GiftChance > 0)) {
        return Field("GiftChance",
                     "must be above 0 for a gift or event recipe (folders GiftTasks, EventTasks)");
    }
    return {};
}

std::string DependencyFault(const TaskSO& record, int regularCount) {
    const int dependency = record.DependencyTaskID;
    // With 5 regular recipes, -1 to 4 pass; with none, only -1 does.
    if (dependency < -1 || dependency >= regularCount) {
        return Field("DependencyTaskID", "must be -1 or a regular recipe id 0.." +
                                             std::to_string(regularCount - 1) + ", found " +
                                             std::to_string(dependency));
    }
    if (dependency == -1 && record.DependencyPrestige != -1) {
        return Field("DependencyPrestige",
                     "must be -1 when DependencyTaskID is -1 (the recipe could never be listed)");
    }
    return {};
}

// The fields that need no other record, in declaration order.
std::string ValueFault(const TaskSO& record, std::string_view folderName, int regularCount) {
    // Each check is skipped once a fault is found, so a record with several wrong fields reports
    // just the first.
    std::string fault = GroupFault(record, folderName);
    if (fault.empty()) {
        fault = PictureFault(record);
    }
    if (fault.empty() && record.MaxValues < 1) {
        fault = Field("MaxValues", "must be at least 1, found " + std::to_string(record.MaxValues));
    }
    if (fault.empty()) {
        fault = WorkerFault(record);
    }
    if (fault.empty()) {
        fault = DependencyFault(record, regularCount);
    }
    if (fault.empty()) {
        fault = GiftChanceFault(record, folderName == "Tasks");
    }
    return fault;
}

} // namespace

TaskDefinitionCheck::TaskDefinitionCheck(const TaskDefinitionFolders& folders) {
    regularCount_ = static_cast<int>(folders.Tasks.size());
    recipeCount_ =
        static_cast<int>(folders.Tasks.size() + folders.GiftTasks.size() + folders.EventTasks.size());
    CheckFolder(folders.Tasks, "Tasks");
    CheckFolder(folders.GiftTasks, "GiftTasks");
    CheckFolder(folders.EventTasks, "EventTasks");
    if (error_.empty()) {
        CheckGiftWeight(folders.GiftTasks);
    }
}

void TaskDefinitionCheck::CheckGiftWeight(const std::vector<TaskDefinitionFile>& gifts) {
    float total = 0;
    for (const TaskDefinitionFile& entry : gifts) {
        total += entry.record.GiftChance;
    }
    // Having no gift recipes at all is accepted. Weights of 0.5 and 1 add up to 1.5 and are
    // refused.
    if (!gifts.empty() && total < MIN_GROUP_WEIGHT) {
        error_ = gifts.back().file + ": " +
                 Field("GiftChance", "the gift recipes' weights add up to less than 2, so a gift box "
                                         "could draw nothing");
    }
}

void TaskDefinitionCheck::CheckFolder(const std::vector<TaskDefinitionFile>& folder,
                                      std::string_view folderName) {
    // The test of error_ also covers the folders still to come: after a fault in Tasks, the calls
    // for GiftTasks and EventTasks check nothing.
    for (size_t i = 0; i < folder.size() && error_.empty(); ++i) {
        const std::string fault = RecordFault(folder, i, folderName);
        if (!fault.empty()) {
            error_ = folder[i].file + ": " + fault;
        }
    }
}

// The id, SortID and Name checks record the entry as they pass, so this must run once for each
// record, in folder order.
std::string TaskDefinitionCheck::RecordFault(const std::vector<TaskDefinitionFile>& folder, size_t index,
                                             std::string_view folderName) {
    std::string fault = IdFault(folder, index);
    if (fault.empty()) {
        fault = SortIdFault(folder[index]);
    }
    if (fault.empty()) {
        fault = NameFault(folder[index]);
    }
    if (fault.empty()) {
        fault = ValueFault(folder[index].record, folderName, regularCount_);
    }
    return fault;
}

// The expected id carries on from folder to folder: after regular recipes 0 to 2, the first gift
// recipe must have id 3. A mismatch is explained as a repeat, a folder out of order or, failing
// both, a break in the count.
std::string TaskDefinitionCheck::IdFault(const std::vector<TaskDefinitionFile>& folder, size_t index) {
    const TaskDefinitionFile& entry = folder[index];
    const int id = entry.record.id;
    const int expected = nextId_++;
    if (id == expected) {
        idFiles_[id] = &entry.file;
        return {};
    }
    // With ids 0, 1, 1 the third record expects 2, finds 1 in the map and names the second file.
    if (auto first = idFiles_.find(id); first != idFiles_.end()) {
        return Field("id", std::to_string(id) + " repeats the id of " + *first->second);
    }
    const std::string mismatch = "expected " + std::to_string(expected) + ", found " + std::to_string(id);
    // With ids 0, 2, 1 the second record expects 1 and finds it in the third file, so the message
    // points at the file order. Only the current folder is searched.
    for (size_t later = index + 1; later < folder.size(); ++later) {
        if (folder[later].record.id == expected) {
            return Field("id",
                         mismatch + "; id " + std::to_string(expected) + " is in " + folder[later].file +
                             " (a folder is read in file-name order, so ids must ascend with the names)");
        }
    }
    return Field("id", mismatch + " (ids run without gaps: regular, then gift, then event)");
}

std::string TaskDefinitionCheck::SortIdFault(const TaskDefinitionFile& entry) {
    const int sortId = entry.record.SortID;
    // N recipes with SortIDs inside 0..N-1 and no repeats must use each number once, so gaps need
    // no test of their own.
    if (sortId < 0 || sortId >= recipeCount_) {
        return Field("SortID", std::to_string(sortId) + " is outside 0.." + std::to_string(recipeCount_ - 1) +
                                   " (SortIDs number all recipes without gaps or repeats)");
    }
    // On a repeat, emplace keeps the earlier entry and returns it, which gives the message the
    // first file's name.
    const auto [first, inserted] = sortIdFiles_.emplace(sortId, &entry.file);
    if (!inserted) {
        return Field("SortID", std::to_string(sortId) + " repeats the SortID of " + *first->second);
    }
    return {};
}

std::string TaskDefinitionCheck::NameFault(const TaskDefinitionFile& entry) {
    if (entry.record.Name.empty()) {
        return Field("Name", "must not be empty");
    }
    // The map is shared by all three folders, so a gift recipe cannot take the name of a regular
    // one.
    const auto [first, inserted] = nameFiles_.emplace(entry.record.Name, &entry.file);
    if (!inserted) {
        return Field("Name", "repeats the name of " + *first->second);
    }
    return {};
}
