/*
 * Holds the records compiled into the program against the content folder they were generated from.
 * AddAuthoredContent fills a library with the compiled records, the readers parse the folder again
 * while the test runs, and the two are compared record by record and in order. One further test
 * checks the numbering of recipe ids across the three task folders, which needs the compiled
 * records alone.
 */
#include "recipebook/AuthoredContent.h"

#include "tools/contentc/AwardContentReader.h"
#include "tools/contentc/TaskContentReader.h"

#include <gtest/gtest.h>

namespace {

// Compares one field per line, so a field added to TaskSO goes unchecked until it gets a line
// here. The trace adds the source file's name to each failure.
void ExpectSameRecord(const TaskSO& compiled, const TaskSO& read, const std::string& file) {
    SCOPED_TRACE(file);
    EXPECT_EQ(compiled.id, read.id);
    EXPECT_EQ(compiled.SortID, read.SortID);
    EXPECT_EQ(compiled.Name, read.Name);
    EXPECT_EQ(compiled.Type, read.Type);
    EXPECT_EQ(compiled.group, read.group);
    EXPECT_EQ(compiled.MainPic, read.MainPic);
    EXPECT_EQ(compiled.MaxValues, read.MaxValues);
    EXPECT_EQ(compiled.LvlUpBatchIncrease, read.LvlUpBatchIncrease);
    // Exact: the compiled literals must give the very floats the reader made.
    EXPECT_EQ(compiled.Speed, read.Speed);
    EXPECT_EQ(compiled.Cost, read.Cost);
    EXPECT_EQ(compiled.UnlockCost, read.UnlockCost);
    EXPECT_EQ(compiled.QualityValue, read.QualityValue);
    EXPECT_EQ(compiled.workerCosts, read.workerCosts);
    EXPECT_EQ(compiled.workersNames, read.workersNames);
    EXPECT_EQ(compiled.workerPics, read.workerPics);
    EXPECT_EQ(compiled.DependencyTaskID, read.DependencyTaskID);
    EXPECT_EQ(compiled.DependencyLvl, read.DependencyLvl);
    EXPECT_EQ(compiled.DependencyPrestige, read.DependencyPrestige);
    EXPECT_EQ(compiled.GiftChance, read.GiftChance);
    EXPECT_EQ(compiled.DisplayMultiplier, read.DisplayMultiplier);
}

void ExpectSameFolder(const std::vector<TaskSO>& compiled, const std::vector<TaskDefinitionFile>& read) {
    // Stops on different lengths, because the loop below indexes both lists by the same position.
    // A record out of place fails as well.
    ASSERT_EQ(compiled.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        ExpectSameRecord(compiled[i], read[i].record, read[i].file);
    }
}

TEST(AuthoredContentTest, RegularRecipesAreNumberedFromZeroAndTheOthersContinue) {
    ContentLibrary library;
    AddAuthoredContent(library);
    const auto& regular = library.LoadAll<TaskSO>("Tasks");
    const auto& gifts = library.LoadAll<TaskSO>("GiftTasks");
    const auto& events = library.LoadAll<TaskSO>("EventTasks");
    ASSERT_FALSE(regular.empty());
    int next = 0;
    // The count runs on from one folder to the next, so their order here matters: after regular
    // ids 0 to 9 the first gift would have to be 10.
    for (const auto* folder : {&regular, &gifts, &events}) {
        for (const TaskSO& record : *folder) {
            EXPECT_EQ(record.id, next++) << record.Name;
        }
    }
}

// The compiled-in records are exactly what the content folder holds now: this fails when the
// build did not regenerate, or when a value does not survive being written as C++.
TEST(AuthoredContentTest, MatchesTheContentFolderFieldForField) {
    const TaskContentReader content(CRUMB_CONTENT_DIR);
    // A folder that cannot be read ends the test with the reader's own message, instead of a list
    // of differences against nothing.
    ASSERT_TRUE(content.Ok()) << content.Error();
    ContentLibrary library;
    AddAuthoredContent(library);
    ExpectSameFolder(library.LoadAll<TaskSO>("Tasks"), content.Folders().Tasks);
    ExpectSameFolder(library.LoadAll<TaskSO>("GiftTasks"), content.Folders().GiftTasks);
    ExpectSameFolder(library.LoadAll<TaskSO>("EventTasks"), content.Folders().EventTasks);
}

TEST(AuthoredContentTest, AwardsMatchTheContentFolderFieldForField) {
    const AwardContentReader content(CRUMB_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << content.Error();
    ContentLibrary library;
    AddAuthoredContent(library);
    const auto& compiled = library.LoadAll<AwardSO>("Awards");
    // Equal lengths are required before the loop, which uses the compiled index to reach into the
    // awards read from the folder.
    ASSERT_EQ(compiled.size(), content.Awards().size());
    for (size_t i = 0; i < compiled.size(); ++i) {
        const AwardSO& read = content.Awards()[i].record;
        SCOPED_TRACE(content.Awards()[i].file);
        EXPECT_EQ(compiled[i].id, read.id);
        EXPECT_EQ(compiled[i].Name, read.Name);
        EXPECT_EQ(compiled[i].MainPic, read.MainPic);
        EXPECT_EQ(compiled[i].Description, read.Description);
        EXPECT_EQ(compiled[i].type, read.type);
        EXPECT_EQ(compiled[i].MaxValues, read.MaxValues);
        EXPECT_EQ(compiled[i].isGems, read.isGems);
        EXPECT_EQ(compiled[i].RewardAmount, read.RewardAmount);
        EXPECT_EQ(compiled[i].ItemId, read.ItemId);
    }
}

} // namespace
