/*
 * Pins down, character for character, the C++ source that the content compiler writes. The first
 * tests cover single literals, where text must survive any byte and a float must read back as the
 * same bits. The later ones build small records, let the writer turn them into rows, and compare
 * the rows, the shared pools that hold their lists, and the finished source. Writing a row fills
 * the pools, so the pools are read only after the rows that use them.
 */
#include "tools/contentc/AuthoredContentWriter.h"

#include "tools/contentc/CppLiteral.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>

namespace {

// Quotes, backslashes, control characters and bytes outside ASCII become three octal digits: a
// quote is \042 and a newline \012. The sv suffix takes the length from the literal, so a zero
// byte inside the text does not cut it short. The input with that byte is written in two pieces
// and given its length of 3, so that its own escape does not swallow the 1 that follows.
TEST(CppLiteralTest, TextEscapesEverythingThatCouldBreakTheLiteral) {
    const struct {
        std::string text;
        const char* literal;
    } cases[] = {
        {"Honey Roll", R"("Honey Roll"sv)"},
        {"", R"(""sv)"},
        {"a\"b\\c", R"("a\042b\134c"sv)"},
        {"line\nbreak\r\t", R"("line\012break\015\011"sv)"},
        // An escape followed by a digit: three octal digits always end the escape.
        {std::string("a\0"
                     "1",
                     3),
         R"("a\0001"sv)"},
        {"cr\xc3\xa8me", R"("cr\303\250me"sv)"},
        {"*/ // <b>", R"("*/ // <b>"sv)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CppLiteral::Text(c.text), c.literal);
    }
}

// Floats are written with few digits, as long as they still read back exactly: a third becomes
// 0.33333334. Whole numbers gain a .0, because 100f is not a valid C++ literal. The cases include
// both zeros, the largest float and the smallest one above zero.
TEST(CppLiteralTest, FloatReadsBackExactly) {
    const struct {
        float value;
        const char* literal;
    } cases[] = {
        {100.0f, "100.0f"},
        {0.05f, "0.05f"},
        {2.7f, "2.7f"},
        {-1.0f, "-1.0f"},
        {1e30f, "1e+30f"},
        {0.0f, "0.0f"},
        {-0.0f, "-0.0f"},
        {16777216.0f, "16777216.0f"},
        {FLT_MAX, "3.4028235e+38f"},
        {FLT_TRUE_MIN, "1e-45f"},
        {0.1f + 0.2f, "0.3f"},
        {1.0f / 3.0f, "0.33333334f"},
    };
    for (const auto& c : cases) {
        const std::string literal = CppLiteral::Float(c.value);
        EXPECT_EQ(literal, c.literal);
        // strtof stops at the f suffix and returns the number before it.
        const float back = std::strtof(literal.c_str(), nullptr);
        // Compares bits and not values, since 0.0 == -0.0 would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << literal;
    }
}

TEST(AuthoredContentWriterTest, WritesEveryFieldInDeclarationOrder) {
    // Fields left unset here, such as Speed and DependencyLvl, must still be written with their
    // defaults.
    TaskSO record;
    record.id = 24;
    record.SortID = 25;
    record.Name = "Rose \"Petal\"";
    record.Type = TaskType::COOKIES;
    record.group = TaskGroup::GIFT;
    record.MainPic = "art/desserts/rose.svg";
    record.MaxValues = 6;
    record.Cost = 9;
    record.UnlockCost = 0;
    record.QualityValue = 0.06f;
    record.workerCosts = {110, 280.5f, 1500};
    record.workersNames = {"X", "Y", "Z"};
    record.workerPics = {"art/workers/x.svg", "art/workers/y.svg", "art/workers/z.svg"};
    record.DependencyTaskID = -1;
    record.GiftChance = 30;
    record.DisplayMultiplier = 1.5f;
    // A list already in the pool: the record's lists are placed after it.
    RowLists lists;
    // With one float already in the pool, the three worker costs start at offset 1. Names and
    // pictures share the text pool, so the names take 0 to 2 and the pictures start at 3.
    lists.Floats({7});
    EXPECT_EQ(AuthoredContentWriter::Row(record, "  ", lists), R"(  TaskRow{
      .id = 24,
      .SortID = 25,
      .Name = "Rose \042Petal\042"sv,
      .Type = TaskType::COOKIES,
      .group = TaskGroup::GIFT,
      .MainPic = "art/desserts/rose.svg"sv,
      .MaxValues = 6,
      .LvlUpBatchIncrease = 1,
      .Speed = 100.0f,
      .Cost = 9.0f,
      .UnlockCost = 0.0f,
      .QualityValue = 0.06f,
      .workerCosts = {kFloats.data() + 1, 3},
      .workersNames = {kTexts.data() + 0, 3},
      .workerPics = {kTexts.data() + 3, 3},
      .DependencyTaskID = -1,
      .DependencyLvl = 0,
      .DependencyPrestige = -1,
      .GiftChance = 30.0f,
      .DisplayMultiplier = 1.5f,
  })");
    // Read after Row, which added the lists: 1 + 3 floats and 3 + 3 texts, in the order they were
    // placed.
    EXPECT_EQ(lists.Pools(), R"(constexpr std::array<float, 4> kFloats = {
    7.0f,
    110.0f,
    280.5f,
    1500.0f,
};
constexpr std::array<std::string_view, 6> kTexts = {
    "X"sv,
    "Y"sv,
    "Z"sv,
    "art/workers/x.svg"sv,
    "art/workers/y.svg"sv,
    "art/workers/z.svg"sv,
};
)");
    // An empty list is written as {} and does not point into a pool. The indent passed in is empty
    // this time, so the fields stand four spaces in.
    record.workerCosts.clear();
    EXPECT_NE(AuthoredContentWriter::Row(record, "", lists).find("\n    .workerCosts = {},\n"), std::string::npos);
}

TEST(AuthoredContentWriterTest, SourceDefinesAddAuthoredContentWithEveryFolder) {
    TaskDefinitionFolders folders;
    // Just one of the three task folders gets a record, so the source has to show both an empty
    // array and a filled one.
    folders.GiftTasks.push_back({"content/GiftTasks/00_x.json", TaskSO{}});
    EventSO event;
    event.MainColor = {1, 0.5f, 0, 1};
    event.Tasks = {"Yule Log"};
    AwardSO award;
    award.Name = "First Batch";
    award.type = BAKED_ITEMS_CREATED;
    award.isGems = true;
    const std::string source = AuthoredContentWriter::Source(folders, {{"content/Events/00_x.json", event}},
                                                             {{"content/Awards/00_x.json", award}});
    EXPECT_NE(source.find("#include \"recipebook/AuthoredContent.h\""), std::string::npos);
    // The whole function is matched as one piece, which also fixes the order of the folders and
    // keeps the empty ones in.
    EXPECT_NE(source.find("void AddAuthoredContent(ContentLibrary& library) {\n"
                          "    library.Add<TaskSO>(\"Tasks\", Records<TaskRow>(kTasks));\n"
                          "    library.Add<TaskSO>(\"GiftTasks\", Records<TaskRow>(kGiftTasks));\n"
                          "    library.Add<TaskSO>(\"EventTasks\", Records<TaskRow>(kEventTasks));\n"
                          "    library.Add<EventSO>(\"Events\", Records<EventRow>(kEvents));\n"
                          "    library.Add<AwardSO>(\"Awards\", Records<AwardRow>(kAwards));\n"
                          "}\n"),
              std::string::npos)
        << source;
    // An empty folder still gets its array, of size 0, because AddAuthoredContent names kTasks
    // regardless.
    EXPECT_NE(source.find("constexpr std::array<TaskRow, 0> kTasks = {\n};\n"), std::string::npos) << source;
    EXPECT_NE(source.find("constexpr std::array<TaskRow, 1> kGiftTasks = {\n    TaskRow{\n"), std::string::npos)
        << source;
    EXPECT_NE(source.find("constexpr std::array<AwardRow, 1> kAwards = {\n"
                          "    AwardRow{\n"
                          "        .id = 0,\n"
                          "        .Name = \"First Batch\"sv,\n"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("        .type = BAKED_ITEMS_CREATED,\n"
                          "        .MaxValues = 1,\n"
                          "        .isGems = true,\n"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("        .MainColor = Color{1.0f, 0.5f, 0.0f, 1.0f},\n"), std::string::npos) << source;
    EXPECT_NE(source.find("        .Tasks = {kTexts.data() + 0, 1},\n"), std::string::npos) << source;
    // The event's task name is the only text in the pool, as the award's name is written straight
    // into its row. The search starts at the closing bracket, so the array's type and size are
    // left out of the match.
    EXPECT_NE(source.find("> kTexts = {\n    \"Yule Log\"sv,\n};\n"), std::string::npos) << source;
    // Each kind of row is made into its record field for field.
    EXPECT_NE(source.find("AwardSO Record(const AwardRow& row) {\n"
                          "    return AwardSO{\n"
                          "        .id = row.id,\n"
                          "        .Name = std::string(row.Name),\n"),
              std::string::npos)
        << source;
}

} // namespace
