/*
 * Runs the content compiler over a temporary tree of JSON files and checks the C++ source it
 * writes and the fault text it returns. SetUp lays down a sound tree. Most tests then overwrite or
 * remove one file at a time and call Run again, where an empty string means success and other text
 * names the file or folder at fault. Edits pile up within a test, because the same tree serves
 * each of its runs, so the order of the steps matters. One test reads the folders through
 * TaskContentReader alone, without compiling.
 */
#include "tools/contentc/ContentCompiler.h"

#include "tools/contentc/TaskContentReader.h"

#include "tests/serve/ServeTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The name and group are pasted in unescaped, so they must not hold quotes or backslashes. SortID
// repeats the id, so a tree whose ids run 0..3 also has gapless SortIDs. A chance of 30 is printed
// as 30.000000, which is still a valid JSON number.
std::string RecipeJson(int id, const char* name, const char* group, float giftChance) {
    return "{\"id\": " + std::to_string(id) + ", \"SortID\": " + std::to_string(id) + ", \"Name\": \"" +
           name + "\", \"group\": \"" + group +
           "\", \"MainPic\": \"art/x.svg\", \"workerCosts\": [1, 2, 3]," +
           " \"workersNames\": [\"a\", \"b\", \"c\"], \"workerPics\": [\"w/a.svg\", \"w/b.svg\", "
           "\"w/c.svg\"]," +
           " \"DependencyTaskID\": -1, \"GiftChance\": " + std::to_string(giftChance) + "}";
}

// Binary mode keeps line ends as they were written. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A content folder of two regular recipes, one gift and one event recipe, written out of
// name order and beside files the reader must skip.
class ContentCompilerTest : public testing::Test {
  protected:
    // The ids run on from folder to folder in file-name order: 0 and 1 regular, 2 gift, 3 event. A
    // change to one id here also needs the others to stay gapless. No Events folder is written,
    // and compiling must still succeed without it.
    void SetUp() override {
        tmp.Write("content/Tasks/01_second.json", RecipeJson(1, "Second", "BASIC", 0));
        tmp.Write("content/Tasks/00_first.json", RecipeJson(0, "First", "BASIC", 0));
        tmp.Write("content/Tasks/notes.txt", "not a recipe");
        // A folder with a .json name shows that matching the extension is not enough to treat an
        // entry as a recipe.
        fs::create_directories(tmp.Path() / "content/Tasks/99_folder.json");
        tmp.Write("content/GiftTasks/02_gift.json", RecipeJson(2, "Gift", "GIFT", 30));
        tmp.Write("content/EventTasks/03_event.json", RecipeJson(3, "Event", "HALLOWEEN", 40));
        // ItemId 1 points at the regular recipe "Second", so this award depends on that recipe
        // staying in Tasks.
        tmp.Write("content/Awards/00_first.json", AwardJson(0, "BAKED_ITEMS_CREATED", 1));
    }

    // The name is built from the id, so awards with different ids never clash by accident. An item
    // of -1 stands for no recipe.
    static std::string AwardJson(int id, const char* type, int item) {
        return "{\"id\": " + std::to_string(id) + ", \"Name\": \"Award" + std::to_string(id) +
               "\", \"MainPic\": \"art/awards/a.svg\", \"type\": \"" + type +
               "\", \"MaxValues\": 10, \"isGems\": true, \"RewardAmount\": 2, \"ItemId\": " +
               std::to_string(item) + "}";
    }

    fs::path Content() const { return tmp.Path() / "content"; }
    // SetUp does not create the generated folder, so Run has to cope with its absence.
    fs::path Out() const { return tmp.Path() / "generated/AuthoredContent.cpp"; }

    ServeTempDir tmp;
};

TEST_F(ContentCompilerTest, ReaderTakesJsonFilesInNameOrder) {
    const TaskContentReader reader(Content());
    ASSERT_TRUE(reader.Ok()) << reader.Error();
    // The size is asserted, not just expected, because the lines below index entries 0 and 1.
    ASSERT_EQ(reader.Folders().Tasks.size(), 2u);
    EXPECT_EQ(reader.Folders().Tasks[0].record.Name, "First");
    // The path is kept with forward slashes, the same form in which faults name a file.
    EXPECT_EQ(reader.Folders().Tasks[0].file, (Content() / "Tasks/00_first.json").generic_string());
    EXPECT_EQ(reader.Folders().Tasks[1].record.Name, "Second");
    EXPECT_EQ(reader.Folders().GiftTasks.size(), 1u);
    EXPECT_EQ(reader.Folders().EventTasks.size(), 1u);
}

TEST_F(ContentCompilerTest, WritesTheSourceAndLeavesAnUnchangedOneAlone) {
    ASSERT_EQ(ContentCompiler::Run(Content(), Out()), "");
    const std::string source = ReadAll(Out());
    EXPECT_NE(source.find("void AddAuthoredContent(ContentLibrary& library)"), std::string::npos);
    // These positions pin the order of the output: regular recipes by file name, then the gift
    // table, then the event table.
    EXPECT_LT(source.find("\"First\"sv"), source.find("\"Second\"sv"));
    EXPECT_LT(source.find("\"Second\"sv"), source.find("> kGiftTasks = {"));
    EXPECT_LT(source.find("\"Gift\"sv"), source.find("> kEventTasks = {"));

    // Moving the write time back an hour makes a rewrite visible even where file times are coarse.
    // If Run wrote the same text again, the time would jump forward and the comparison below would
    // fail.
    const fs::file_time_type old = fs::last_write_time(Out()) - std::chrono::hours(1);
    fs::last_write_time(Out(), old);
    ASSERT_EQ(ContentCompiler::Run(Content(), Out()), "");
    EXPECT_EQ(fs::last_write_time(Out()), old);

    // A changed name alters the generated text, so this run has to replace the file.
    tmp.Write("content/Tasks/01_second.json", RecipeJson(1, "Second Best", "BASIC", 0));
    ASSERT_EQ(ContentCompiler::Run(Content(), Out()), "");
    EXPECT_NE(ReadAll(Out()).find("\"Second Best\"sv"), std::string::npos);
    // Path concat adds no separator, so this looks for AuthoredContent.cpp.tmp beside the output.
    // A successful run must not leave it behind.
    EXPECT_FALSE(fs::exists(fs::path(Out()).concat(".tmp")));
}

TEST_F(ContentCompilerTest, AFaultIsOneLineAndWritesNothing) {
    // The file is sound JSON with known fields. Only the rule that a gift recipe needs a chance
    // above 0 refuses it.
    tmp.Write("content/GiftTasks/02_gift.json", RecipeJson(2, "Gift", "GIFT", 0));
    EXPECT_EQ(ContentCompiler::Run(Content(), Out()),
              (Content() / "GiftTasks/02_gift.json").generic_string() +
                  ": field \"GiftChance\": must be above 0 for a gift or event recipe (folders GiftTasks, "
                  "EventTasks)");
    EXPECT_FALSE(fs::exists(Out()));

    // The gift recipe above still has its chance of 0, yet the unknown field is reported. Faults
    // met while reading a file therefore come before the rules checked on the records.
    tmp.Write("content/EventTasks/03_event.json", "{\"id\": 3, \"Colour\": 1}");
    EXPECT_EQ(ContentCompiler::Run(Content(), Out()),
              (Content() / "EventTasks/03_event.json").generic_string() +
                  ": field \"Colour\": not a recipe field");

    // A search with rfind from position 0 can match only at the start, so this is a prefix test.
    // The reason after the bracket is not compared, as it can differ between systems.
    fs::remove_all(Content() / "EventTasks");
    EXPECT_EQ(ContentCompiler::Run(Content(), Out())
                  .rfind((Content() / "EventTasks").generic_string() + ": cannot list the folder (", 0),
              0u);
}

// An event of the Halloween group, with its colours as "#rrggbb".
std::string EventJson(const char* mainColor) {
    // GroupType 2 is HALLOWEEN, and the fixture's only recipe of that group is "Event", so the
    // Tasks list is complete. The first piece is made a std::string so that + joins text; two bare
    // literals cannot be added.
    return std::string("{\"id\": 0, \"Name\": \"Spooky\", \"GroupType\": 2, \"StartDay\": 1, \"StartMonth\": 10, ") +
           "\"EndDay\": 1, \"EndMonth\": 11, \"MainIcon\": \"e/i.svg\", \"GiftImage\": \"e/g.svg\", " +
           "\"GiftFrontImage\": \"e/f.svg\", \"GiftBackImage\": \"e/b.svg\", \"MainColor\": \"" + mainColor +
           "\", \"Tasks\": [\"Event\"]}";
}

TEST_F(ContentCompilerTest, EventsAreCompiledFromTheirFolderAndCheckedAgainstTheEventRecipes) {
    tmp.Write("content/Events/00_spooky.json", EventJson("#ff8000"));
    ASSERT_EQ(ContentCompiler::Run(Content(), Out()), "");
    const std::string source = ReadAll(Out());
    EXPECT_NE(source.find("library.Add<EventSO>(\"Events\""), std::string::npos);
    // Each pair of hex digits is divided by 255: ff gives 1, 80 is 128 / 255 = 0.5019608, and 00
    // gives 0. The fourth value, alpha, is 1.
    EXPECT_NE(source.find(".MainColor = Color{1.0f, 0.5019608f, 0.0f, 1.0f},"), std::string::npos) << source;
    // The event's recipe names are emitted as a position in the shared kTexts array, so the name
    // itself is looked for there as an entry on its own line.
    EXPECT_NE(source.find(".Tasks = {kTexts.data() + "), std::string::npos);
    EXPECT_NE(source.find("\n    \"Event\"sv,\n"), std::string::npos);

    const std::string file = (Content() / "Events/00_spooky.json").generic_string();
    tmp.Write("content/Events/00_spooky.json", EventJson("orange"));
    EXPECT_EQ(ContentCompiler::Run(Content(), Out()),
              file + ": field \"MainColor\": expected a colour \"#rrggbb\", found the text \"orange\"");
    // The recipe moves to WINTER while the event stays in group 2, so the name no longer matches.
    // The colour has to be put right as well, or that fault would be reported again before the
    // recipes are compared.
    tmp.Write("content/EventTasks/03_event.json", RecipeJson(3, "Event", "WINTER", 40));
    tmp.Write("content/Events/00_spooky.json", EventJson("#ff8000"));
    EXPECT_EQ(ContentCompiler::Run(Content(), Out()),
              file + ": field \"Tasks\": \"Event\" is not an EventTasks recipe of group 2");
}

} // namespace

TEST_F(ContentCompilerTest, AwardsAreCompiledAfterTheRecipesAndCheckedAgainstThem) {
    ASSERT_EQ(ContentCompiler::Run(Content(), Out()), "");
    const std::string source = ReadAll(Out());
    // The awards are added after the last recipe folder.
    EXPECT_LT(source.find("\"EventTasks\""), source.find("library.Add<AwardSO>(\"Awards\""));
    EXPECT_NE(source.find(".ItemId = 1,"), std::string::npos);

    const std::string file = (Content() / "Awards/01_level.json").generic_string();
    struct Case {
        std::string json;
        std::string fault;
    };
    // Each record is read as the second award, so its id must be 1. The regular recipes are 0 and
    // 1, which makes item 2, the gift recipe, out of range. BAKED_ITEMS_LVL needs a recipe, while
    // PRESTIGE must have none. NUM_AWARD_TYPES is refused as a type name. "Award0" clashes with
    // the award from SetUp.
    const Case cases[] = {
        {AwardJson(1, "BAKED_ITEMS_CREATED", 2), "field \"ItemId\": must be -1 or a regular recipe id 0..1, found 2"},
        {AwardJson(1, "BAKED_ITEMS_LVL", -1), "field \"ItemId\": must name a regular recipe for this kind of award"},
        {AwardJson(1, "PRESTIGE", 0), "field \"ItemId\": must be -1: this kind of award does not measure one recipe"},
        {AwardJson(1, "NUM_AWARD_TYPES", -1), "field \"type\": expected one of COIN_COLLECT,"},
        {AwardJson(2, "PRESTIGE", -1), "field \"id\": expected 1, found 2"},
        {"{\"id\": 1, \"Name\": \"X\", \"MainPic\": \"a.svg\", \"MaxValues\": 0}",
         "field \"MaxValues\": must be at least 1, found 0"},
        {"{\"id\": 1, \"Name\": \"X\", \"MainPic\": \"a.svg\", \"RewardAmount\": -3}",
         "field \"RewardAmount\": must be at least 1, found -3"},
        {"{\"id\": 1, \"Name\": \"Award0\", \"MainPic\": \"a.svg\"}", "field \"Name\": repeats the name of"},
        {"{\"id\": 1, \"Name\": \"X\", \"MainPic\": \"../a.svg\"}", "field \"MainPic\": must be a relative path"},
        {"{\"id\": 1, \"Name\": \"X\", \"MainPic\": \"a.svg\", \"isGems\": 1}",
         "field \"isGems\": expected true or false, found a whole number"},
        {"{\"id\": 1, \"Reward\": 5}", "field \"Reward\": not an award field"},
    };
    // Each turn overwrites the same file, so one case's fault cannot reach the next. Faults are
    // compared as prefixes, which lets a case stop before a long list or a path.
    for (const Case& c : cases) {
        tmp.Write("content/Awards/01_level.json", c.json);
        const std::string fault = ContentCompiler::Run(Content(), Out());
        EXPECT_EQ(fault.rfind(file + ": " + c.fault, 0), 0u) << fault;
    }
    EXPECT_NE(ReadAll(Out()).find(".ItemId = 1,"), std::string::npos) << "a refused award leaves the source as it was";
}
