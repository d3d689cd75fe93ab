/*
 * Checks the rules that hold across the three recipe folders: ids, SortIDs, names, groups,
 * pictures, worker lists, dependencies and gift weights. Each test starts from SoundFolders, which
 * must itself pass, and spoils it through references returned by Regular, Gift and Event.
 * TaskDefinitionCheck then gives a single fault as text, or an empty text if there is none. The
 * table compares whole messages, so a change of wording in the check has to be made here as well.
 */
#include "recipebook/TaskDefinitionCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// SortID and name follow from the id, so they are unique whenever the ids are. Recipe 0 depends on
// nothing and the others depend on it, which is valid because it is a regular recipe. The three
// worker lists need exactly three entries each. The caller must pass a chance of 0 for a regular
// recipe and one above 0 for the rest.
TaskSO Recipe(int id, TaskGroup group, float giftChance) {
    TaskSO record;
    record.id = id;
    record.SortID = id;
    record.Name = "Recipe " + std::to_string(id);
    record.group = group;
    record.MainPic = "art/desserts/recipe.svg";
    record.workerCosts = {1, 2, 3};
    record.workersNames = {"Ann", "Bo", "Cy"};
    record.workerPics = {"art/workers/ann.svg", "art/workers/bo.svg", "art/workers/cy.svg"};
    record.DependencyTaskID = id == 0 ? -1 : 0;
    record.GiftChance = giftChance;
    return record;
}

// Two regular recipes (ids 0, 1), two gift recipes (2, 3), one event recipe (4): sound as built.
TaskDefinitionFolders SoundFolders() {
    TaskDefinitionFolders folders;
    folders.Tasks = {{"content/Tasks/00_a.json", Recipe(0, TaskGroup::BASIC, 0)},
                     {"content/Tasks/01_b.json", Recipe(1, TaskGroup::BASIC, 0)}};
    // The gift weights add up to 40, well over the minimum of 2, so a case can change other fields
    // without touching that rule.
    folders.GiftTasks = {{"content/GiftTasks/02_c.json", Recipe(2, TaskGroup::GIFT, 30)},
                         {"content/GiftTasks/03_d.json", Recipe(3, TaskGroup::GIFT, 10)}};
    folders.EventTasks = {{"content/EventTasks/04_e.json", Recipe(4, TaskGroup::WINTER, 40)}};
    return folders;
}

TEST(TaskDefinitionCheckTest, AcceptsSoundFoldersAndEmptyOnes) {
    EXPECT_EQ(TaskDefinitionCheck(SoundFolders()).Error(), "");
    EXPECT_TRUE(TaskDefinitionCheck(SoundFolders()).Ok());
    // With no recipes at all there is no gift group to weigh, so the minimum weight does not
    // apply.
    EXPECT_TRUE(TaskDefinitionCheck(TaskDefinitionFolders{}).Ok());
}

// The spoil function changes a fresh set of folders, the error is the complete expected message
// with its file, and what only labels a failed case.
struct RefusalCase {
    const char* what;
    std::function<void(TaskDefinitionFolders&)> spoil;
    const char* error;
};

// Returns a reference into the folders, so an assignment through it changes the set under test.
// The index is not checked: the sound set has entries 0 and 1 here, and the same holds for Gift.
TaskSO& Regular(TaskDefinitionFolders& f, int i) {
    return f.Tasks[i].record;
}
TaskSO& Gift(TaskDefinitionFolders& f, int i) {
    return f.GiftTasks[i].record;
}
// Takes no index because the sound set has a single event recipe.
TaskSO& Event(TaskDefinitionFolders& f) {
    return f.EventTasks[0].record;
}

// With five recipes, ids and SortIDs must cover 0..4. An id already seen is reported as a repeat:
// gift id 1 clashes with 01_b.json. Otherwise, an id other than the expected one is a gap: regular
// id 2 where 1 is due. The dependency cases rest on 0 and 1 being the only regular ids, and on
// recipe 0 having no dependency. A NaN chance must be refused too; every ordered comparison with
// NaN is false, so a test for "at or below 0" would let it through.
const RefusalCase kRefusals[] = {
    {"id gap", [](auto& f) { Regular(f, 1).id = 2; },
     "content/Tasks/01_b.json: field \"id\": expected 1, found 2 (ids run without gaps: regular, then gift, "
     "then event)"},
    {"repeated id", [](auto& f) { Gift(f, 0).id = 1; },
     "content/GiftTasks/02_c.json: field \"id\": 1 repeats the id of content/Tasks/01_b.json"},
    {"gift folder out of id order",
     [](auto& f) {
         // The two gift ids are swapped, so no id is missing. At 02_c.json the check expects 2 and
         // finds 3, and since 2 sits in a later file of the folder, the message points there
         // instead of speaking of a gap.
         Gift(f, 0).id = 3;
         Gift(f, 1).id = 2;
     },
     "content/GiftTasks/02_c.json: field \"id\": expected 2, found 3; id 2 is in content/GiftTasks/03_d.json "
     "(a folder is read in file-name order, so ids must ascend with the names)"},
    {"event ids not after the gift ids", [](auto& f) { Event(f).id = 5; },
     "content/EventTasks/04_e.json: field \"id\": expected 4, found 5 (ids run without gaps: regular, then "
     "gift, then event)"},
    {"SortID gap", [](auto& f) { Event(f).SortID = 5; },
     "content/EventTasks/04_e.json: field \"SortID\": 5 is outside 0..4 (SortIDs number all recipes without "
     "gaps or repeats)"},
    {"negative SortID", [](auto& f) { Regular(f, 0).SortID = -1; },
     "content/Tasks/00_a.json: field \"SortID\": -1 is outside 0..4 (SortIDs number all recipes without gaps "
     "or repeats)"},
    {"SortID repeated across folders", [](auto& f) { Event(f).SortID = 1; },
     "content/EventTasks/04_e.json: field \"SortID\": 1 repeats the SortID of content/Tasks/01_b.json"},
    {"empty name", [](auto& f) { Gift(f, 1).Name = ""; },
     "content/GiftTasks/03_d.json: field \"Name\": must not be empty"},
    {"repeated name", [](auto& f) { Event(f).Name = "Recipe 0"; },
     "content/EventTasks/04_e.json: field \"Name\": repeats the name of content/Tasks/00_a.json"},
    {"regular recipe in a gift group", [](auto& f) { Regular(f, 1).group = TaskGroup::GIFT; },
     "content/Tasks/01_b.json: field \"group\": must be BASIC for a recipe in Tasks"},
    {"gift recipe in an event group", [](auto& f) { Gift(f, 0).group = TaskGroup::HALLOWEEN; },
     "content/GiftTasks/02_c.json: field \"group\": must be GIFT for a recipe in GiftTasks"},
    {"event recipe in the gift group", [](auto& f) { Event(f).group = TaskGroup::GIFT; },
     "content/EventTasks/04_e.json: field \"group\": must be an event group, not BASIC or GIFT, for a recipe "
     "in EventTasks"},
    {"event recipe in the basic group", [](auto& f) { Event(f).group = TaskGroup::BASIC; },
     "content/EventTasks/04_e.json: field \"group\": must be an event group, not BASIC or GIFT, for a recipe "
     "in EventTasks"},
    {"picture path climbing out", [](auto& f) { Regular(f, 0).MainPic = "art/../../secret.svg"; },
     "content/Tasks/00_a.json: field \"MainPic\": must be a relative path under content/ made of letters, "
     "digits, '_', '-', '.' and '/', with no empty, \".\" or \"..\" part"},
    {"worker picture with a backslash", [](auto& f) { Regular(f, 1).workerPics[2] = "art\\workers\\cy.svg"; },
     "content/Tasks/01_b.json: field \"workerPics\": entry 2 must be a relative path under content/ made of "
     "letters, digits, '_', '-', '.' and '/', with no empty, \".\" or \"..\" part"},
    {"MaxValues 0", [](auto& f) { Gift(f, 0).MaxValues = 0; },
     "content/GiftTasks/02_c.json: field \"MaxValues\": must be at least 1, found 0"},
    {"two worker costs", [](auto& f) { Regular(f, 0).workerCosts.pop_back(); },
     "content/Tasks/00_a.json: field \"workerCosts\": must hold 3 entries (baker, cashier, manager), found "
     "2"},
    {"four worker names", [](auto& f) { Regular(f, 0).workersNames.push_back("Di"); },
     "content/Tasks/00_a.json: field \"workersNames\": must hold 3 entries (baker, cashier, manager), found "
     "4"},
    {"no worker pictures", [](auto& f) { Event(f).workerPics.clear(); },
     "content/EventTasks/04_e.json: field \"workerPics\": must hold 3 entries (baker, cashier, manager), "
     "found 0"},
    {"dependency on a gift recipe", [](auto& f) { Regular(f, 1).DependencyTaskID = 2; },
     "content/Tasks/01_b.json: field \"DependencyTaskID\": must be -1 or a regular recipe id 0..1, found 2"},
    {"prestige without a dependency recipe", [](auto& f) { Regular(f, 0).DependencyPrestige = 1; },
     "content/Tasks/00_a.json: field \"DependencyPrestige\": must be -1 when DependencyTaskID is -1 (the "
     "recipe could never be listed)"},
    {"regular recipe with a gift chance", [](auto& f) { Regular(f, 1).GiftChance = 5; },
     "content/Tasks/01_b.json: field \"GiftChance\": must be 0 for a regular recipe (folder Tasks)"},
    {"gift recipe without a gift chance", [](auto& f) { Gift(f, 1).GiftChance = 0; },
     "content/GiftTasks/03_d.json: field \"GiftChance\": must be above 0 for a gift or event recipe (folders "
     "GiftTasks, EventTasks)"},
    {"gift weights adding up to less than 2",
     [](auto& f) {
         // Each weight is above 0 and so passes on its own, but 1 + 0.5 = 1.5 stays below 2. The
         // fault is reported against the last gift file.
         Gift(f, 0).GiftChance = 1;
         Gift(f, 1).GiftChance = 0.5f;
     },
     "content/GiftTasks/03_d.json: field \"GiftChance\": the gift recipes' weights add up to less than 2, so a "
     "gift box could draw nothing"},
    {"event recipe with a NaN gift chance", [](auto& f) { Event(f).GiftChance = std::nanf(""); },
     "content/EventTasks/04_e.json: field \"GiftChance\": must be above 0 for a gift or event recipe "
     "(folders "
     "GiftTasks, EventTasks)"},
};

TEST(TaskDefinitionCheckTest, RefusesEachFaultWithOneLineNamingFileAndField) {
    for (const RefusalCase& refusal : kRefusals) {
        // Built again for each case, since the spoiled fields would otherwise stay and hide the
        // next fault.
        TaskDefinitionFolders folders = SoundFolders();
        refusal.spoil(folders);
        const TaskDefinitionCheck check(folders);
        EXPECT_FALSE(check.Ok()) << refusal.what;
        EXPECT_EQ(check.Error(), refusal.error) << refusal.what;
    }
}

TEST(TaskDefinitionCheckTest, ReportsTheFirstFaultInFolderThenFieldOrder) {
    TaskDefinitionFolders folders = SoundFolders();
    // Three faults are planted in the reverse of the order in which they should be found. The gift
    // folder comes before the event folder, and within one recipe Name comes before workerCosts,
    // so only the empty name is reported.
    Event(folders).MaxValues = 0;
    Gift(folders, 1).workerCosts.clear();
    Gift(folders, 1).Name = "";
    EXPECT_EQ(TaskDefinitionCheck(folders).Error(),
              "content/GiftTasks/03_d.json: field \"Name\": must not be empty");
}

TEST(TaskDefinitionCheckTest, PicturePathsMustStayPlainAndInsideContent) {
    // The name "...svg" is accepted because a part is refused only when the whole of it is "." or
    // "..", not when it merely contains dots.
    const char* accepted[] = {"a.svg", "art/desserts/x.svg", "art/x-y_z.2.svg", "art/...svg"};
    // A trailing slash leaves an empty last part, just as a double slash leaves one in the middle.
    // The colon, question mark, percent sign, space and backslash are outside the allowed
    // characters, which rules out web addresses, drive letters and percent escapes without special
    // cases. Letters means ASCII letters, so the UTF-8 bytes in the last entry are refused.
    const char* refused[] = {"",
                             "/art/x.svg",
                             "../x.svg",
                             "art/./x.svg",
                             "art//x.svg",
                             "art/",
                             "art/..",
                             "art\\x.svg",
                             "https://e.com/x.svg",
                             "x.svg?v=1",
                             "%2e%2e/x.svg",
                             "art/x y.svg",
                             "C:/x.svg",
                             "art/\xc3\xa9.svg"};
    for (const char* path : accepted) {
        TaskDefinitionFolders folders = SoundFolders();
        Regular(folders, 0).MainPic = path;
        EXPECT_TRUE(TaskDefinitionCheck(folders).Ok()) << path;
    }
    for (const char* path : refused) {
        TaskDefinitionFolders folders = SoundFolders();
        Regular(folders, 0).MainPic = path;
        // Only the field is looked for, since the table above already pins the full wording.
        EXPECT_NE(TaskDefinitionCheck(folders).Error().find("field \"MainPic\""), std::string::npos) << path;
    }
}

} // namespace
