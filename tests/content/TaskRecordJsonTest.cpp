/*
 * Checks how the JSON text of one recipe becomes a TaskSO, and how faulty text is refused.
 * TaskRecordJson takes a file name and the text, and afterwards Ok tells whether Record can be
 * used or Error holds the reason. Only the form of a single record is tested here: known keys,
 * value types, number ranges and valid JSON.
 */
#include "tools/contentc/TaskRecordJson.h"

#include <gtest/gtest.h>

namespace {

// Serves as the label at the front of each error; the JSON itself is passed in beside it.
const char* kFile = "content/Tasks/03_honey_roll.json";

TEST(TaskRecordJsonTest, ReadsEveryField) {
    // The raw string keeps backslashes as typed, so \" reaches the parser as a JSON escape and
    // ends up as a plain quote in Name.
    const TaskRecordJson json(kFile, R"({
        "id": 3, "SortID": 7, "Name": "Honey \"Roll\"", "Type": "BREADS", "group": "WINTER",
        "MainPic": "art/desserts/honey_roll.svg", "MaxValues": 5, "LvlUpBatchIncrease": 2,
        "Speed": 75, "Cost": 2.7, "UnlockCost": 67.0, "QualityValue": 0.05,
        "workerCosts": [29, 71.5, 320], "workersNames": ["Jo", "Kai", "Lin"],
        "workerPics": ["art/workers/a.svg", "art/workers/b.svg", "art/workers/c.svg"],
        "DependencyTaskID": -1, "DependencyLvl": 3, "DependencyPrestige": 2,
        "GiftChance": 30.5, "DisplayMultiplier": 1.5})");
    // Stops the test here on a refusal, so the lines below do not compare a record that was not
    // fully read.
    ASSERT_TRUE(json.Ok()) << json.Error();
    const TaskSO& r = json.Record();
    EXPECT_EQ(r.id, 3);
    EXPECT_EQ(r.SortID, 7);
    EXPECT_EQ(r.Name, "Honey \"Roll\"");
    EXPECT_EQ(r.Type, TaskType::BREADS);
    EXPECT_EQ(r.group, TaskGroup::WINTER);
    EXPECT_EQ(r.MainPic, "art/desserts/honey_roll.svg");
    EXPECT_EQ(r.MaxValues, 5);
    EXPECT_EQ(r.LvlUpBatchIncrease, 2);
    // A field that holds a float also takes a whole number, as 75 does here. The reverse is
    // refused: 5.0 is no whole number for MaxValues.
    EXPECT_EQ(r.Speed, 75.0f);
    // Read straight into float: 2.7 is the float nearest 2.7, not a double rounded again.
    EXPECT_EQ(r.Cost, 2.7f);
    EXPECT_EQ(r.UnlockCost, 67.0f);
    EXPECT_EQ(r.QualityValue, 0.05f);
    EXPECT_EQ(r.workerCosts, (std::vector<float>{29, 71.5f, 320}));
    EXPECT_EQ(r.workersNames, (std::vector<std::string>{"Jo", "Kai", "Lin"}));
    EXPECT_EQ(r.workerPics,
              (std::vector<std::string>{"art/workers/a.svg", "art/workers/b.svg", "art/workers/c.svg"}));
    EXPECT_EQ(r.DependencyTaskID, -1);
    EXPECT_EQ(r.DependencyLvl, 3);
    EXPECT_EQ(r.DependencyPrestige, 2);
    EXPECT_EQ(r.GiftChance, 30.5f);
    EXPECT_EQ(r.DisplayMultiplier, 1.5f);
}

TEST(TaskRecordJsonTest, MissingKeysKeepTheDefaults) {
    const TaskRecordJson json(kFile, R"({"Name": "Plain"})");
    ASSERT_TRUE(json.Ok()) << json.Error();
    // Compares with a fresh TaskSO instead of written-out numbers, so the test still holds when a
    // default changes. Missing keys are no fault at this stage, even though TaskDefinitionCheck
    // would refuse the empty worker lists.
    const TaskSO defaults;
    const TaskSO& r = json.Record();
    EXPECT_EQ(r.Name, "Plain");
    EXPECT_EQ(r.Type, defaults.Type);
    EXPECT_EQ(r.MaxValues, defaults.MaxValues);
    EXPECT_EQ(r.Speed, defaults.Speed);
    EXPECT_EQ(r.Cost, defaults.Cost);
    EXPECT_EQ(r.QualityValue, defaults.QualityValue);
    EXPECT_EQ(r.DependencyPrestige, defaults.DependencyPrestige);
    EXPECT_TRUE(r.workerCosts.empty());
}

struct JsonRefusal {
    const char* text;
    const char* error; // after "<file>: "
};

// The two range cases lie one step outside a 32-bit int: 2147483648 is one above the maximum and
// -2147483649 one below the minimum. List entries are counted from 0, so the text "2" in [1, "2",
// 3] is entry 1. NUM_DESSERT_TYPES is refused like a misspelt name, and an enum given as a number
// is refused too. A key given twice is a fault, so neither value silently wins.
const JsonRefusal kRefusals[] = {
    {R"({"id": 1, "Spped": 80})", "field \"Spped\": not a recipe field"},
    {R"({"MaxValues": "5"})", "field \"MaxValues\": expected a whole number, found the text \"5\""},
    {R"({"MaxValues": 5.0})", "field \"MaxValues\": expected a whole number, found a fractional number"},
    {R"({"id": 2147483648})", "field \"id\": expected a whole number from -2147483648 to 2147483647"},
    {R"({"DependencyLvl": -2147483649})",
     "field \"DependencyLvl\": expected a whole number from -2147483648 to 2147483647"},
    {R"({"Speed": true})", "field \"Speed\": expected a number, found true/false"},
    {R"({"Name": null})", "field \"Name\": expected a text, found null"},
    {R"({"Type": "COOKIE"})",
     "field \"Type\": expected one of COOKIES, DONUTS, SQUARES, BREADS, CAKES, PIES, MISC, found the text "
     "\"COOKIE\""},
    {R"({"Type": "NUM_DESSERT_TYPES"})",
     "field \"Type\": expected one of COOKIES, DONUTS, SQUARES, BREADS, CAKES, PIES, MISC, found the text "
     "\"NUM_DESSERT_TYPES\""},
    {R"({"group": 1})",
     "field \"group\": expected one of BASIC, GIFT, HALLOWEEN, WINTER, found a whole number"},
    {R"({"workerCosts": 10})", "field \"workerCosts\": expected a list, found a whole number"},
    {R"({"workerCosts": [1, "2", 3]})",
     "field \"workerCosts\": entry 1: expected a number, found the text \"2\""},
    {R"({"workersNames": ["a", 2]})",
     "field \"workersNames\": entry 1: expected a text, found a whole number"},
    {R"({"Speed": 80, "Speed": 90})", "field \"Speed\": given twice"},
    {R"([{"id": 0}])", "expected one JSON object of recipe fields"},
};

TEST(TaskRecordJsonTest, RefusesWithFileAndField) {
    for (const JsonRefusal& refusal : kRefusals) {
        const TaskRecordJson json(kFile, refusal.text);
        EXPECT_FALSE(json.Ok()) << refusal.text;
        EXPECT_EQ(json.Error(), std::string(kFile) + ": " + refusal.error) << refusal.text;
    }
}

TEST(TaskRecordJsonTest, InvalidJsonIsOneLine) {
    // 1e39 has no float; the parser refuses it rather than hand over infinity.
    EXPECT_EQ(TaskRecordJson(kFile, R"({"Cost": 1e39})").Error(),
              std::string(kFile) + ": invalid JSON: number overflow parsing '1e39'");

    // A trailing comma followed by a line break, an empty text, a byte that can never occur in
    // UTF-8, and extra text after the object. Each breaks the parse in a different way, yet all
    // must give the same form of message.
    const char* texts[] = {"{\"id\": 1,\n}", "", "{\"Name\": \"\xff\"}", "{\"id\": 1} trailing"};
    for (const char* text : texts) {
        const TaskRecordJson json(kFile, text);
        EXPECT_FALSE(json.Ok()) << text;
        // Only the start is compared, because the position and the parser's explanation differ
        // from text to text.
        EXPECT_EQ(json.Error().rfind(std::string(kFile) + ": invalid JSON: parse error at line ", 0), 0u)
            << json.Error();
        // The message must stay on one line even though the first text contains a line break.
        EXPECT_EQ(json.Error().find('\n'), std::string::npos) << json.Error();
        // The JSON library opens its exception texts with a bracketed tag of its own, which must
        // not reach the reader of the error.
        EXPECT_EQ(json.Error().find("[json.exception"), std::string::npos) << json.Error();
    }
}

} // namespace
