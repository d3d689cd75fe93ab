/*
 * Runs the SQLite-backed store against real files in the temp directory: values and backups must
 * come back after a reopen, writes of an unfinished frame must vanish with the process, and a
 * damaged file must give way to its good copy. The tests write through one backend and store, then
 * read through a new store, so what they check has passed through the backend and not just one
 * store's memory. The log is verified after the test body, so lines a test provokes on purpose are
 * announced first with Expect. The damage tests also compare raw bytes, to prove that the damaged
 * file is kept unchanged.
 */
#include "frame/store/KeyValueStore.h"
#include "platform/native/SqliteStoreBackend.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time apart, and the test's name
    // keeps tests within one process apart. Files are also cleared up front, because a run that
    // was killed never reached TearDown and its process id can come round again.
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("crumb-store-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveFiles();
    }
    // The backends are locals of the test body, so they are already closed when the files go. The
    // files are removed before the log is checked.
    void TearDown() override {
        RemoveFiles();
        log.Verify();
    }
    // The file, its journal, its good copy and any damaged file kept aside.
    void RemoveFiles() {
        // Matching by prefix also catches names whose endings vary, such as ".damaged" and
        // ".damaged.2", without a list to keep up to date.
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            if (entry.path().filename().string().starts_with(path.filename().string())) {
                std::filesystem::remove(entry.path());
            }
        }
    }

    TestLog log;
    // Must stay below log: members are built in the order they are declared, and this one takes
    // its sink from log.
    Log logger{log.Sink()};
    std::filesystem::path path;
};

} // namespace

TEST_F(SqliteStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        SqliteStoreBackend backend(path, logger);
        KeyValueStore store(backend, logger);
        store.SetInt("gems", -3);
        // A float has no room for 2^24 + 1, so this literal is already 16777216 here and in the
        // check below. The checks use exact equality, so the floats must come back with no
        // rounding on the way through the file.
        store.SetFloat("coins", 16777217.0f);
        store.SetFloat("task0speed", 0.1f);
        // Saved as text and read back as a number by GetTicks. Its 18 digits are beyond a 32-bit
        // int and beyond what a double holds exactly.
        store.SetString("lastTicks", "638712345678901234");
        store.Commit();
    }
    SqliteStoreBackend backend(path, logger);
    KeyValueStore store(backend, logger);
    EXPECT_EQ(store.GetInt("gems"), -3);
    EXPECT_EQ(store.GetFloat("coins"), 16777217.0f);
    EXPECT_EQ(store.GetFloat("task0speed"), 0.1f);
    EXPECT_EQ(store.GetTicks("lastTicks"), 638712345678901234);
}

TEST_F(SqliteStoreTest, BackupsAreKeptBesideTheSaveAndOutliveDeletingIt) {
    {
        SqliteStoreBackend backend(path, logger);
        KeyValueStore store(backend, logger);
        store.SetInt("gems", 5);
        store.KeepBackup({"5m", 638712345678901234, "a save\twith\nlines"});
        store.KeepBackup({"1m", 1, "first"});
        store.Commit();
        store.KeepBackup({"1m", 2, "second"});
        // The second "1m" backup replaces the first, and deleting the keys in the same commit
        // touches neither backup. That leaves two entries: "5m" as it was, and "1m" holding
        // "second".
        store.DeleteAll();
        store.Commit();
    }
    SqliteStoreBackend backend(path, logger);
    KeyValueStore store(backend, logger);
    EXPECT_FALSE(store.HasKey("gems"));
    ASSERT_EQ(store.backups().size(), 2u);
    EXPECT_EQ(store.backups().at("5m"), (SaveBackup{"5m", 638712345678901234, "a save\twith\nlines"}));
    EXPECT_EQ(store.backups().at("1m"), (SaveBackup{"1m", 2, "second"}));
}

TEST_F(SqliteStoreTest, AProcessKilledBetweenFramesKeepsWholeFramesOnly) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // After fork the child works on its own copy of memory, so lines sent to the fixture's log
        // here would never reach the parent.
        Log quiet([](LogLevel, std::string_view) {});
        SqliteStoreBackend backend(path, quiet);
        KeyValueStore store(backend, quiet);
        for (int i = 0; i < 50; ++i) {
            store.SetInt("frame1key" + std::to_string(i), i);
        }
        store.Commit();
        for (int i = 0; i < 50; ++i) {
            store.SetInt("frame2key" + std::to_string(i), i);
        }
        // Overwrites a key of the committed frame. If any of the second frame leaked into the
        // file, the first check below would find 999 where it expects 0.
        store.SetInt("frame1key0", 999);
        // Killed before the second frame ends: no destructors, no commit.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // The child must be gone before the parent opens the file. The check that follows proves it
    // died by a signal and did not leave the block in some other way.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStoreBackend backend(path, logger);
    KeyValueStore store(backend, logger);
    for (int i = 0; i < 50; ++i) {
        // The default of -1 tells a missing key from key 0, whose right value is 0.
        EXPECT_EQ(store.GetInt("frame1key" + std::to_string(i), -1), i);
        EXPECT_FALSE(store.HasKey("frame2key" + std::to_string(i)));
    }
}

TEST_F(SqliteStoreTest, DeleteAllIsPartOfTheFramesTransaction) {
    SqliteStoreBackend backend(path, logger);
    {
        KeyValueStore store(backend, logger);
        store.SetInt("gems", 5);
        store.Commit();
        store.DeleteAll();
        // Written after the delete in the same frame, so the order must survive the commit: a
        // delete applied last would take "fresh" along with "gems".
        store.SetInt("fresh", 1);
        store.Commit();
    }
    KeyValueStore reopened(backend, logger);
    EXPECT_FALSE(reopened.HasKey("gems"));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

TEST_F(SqliteStoreTest, AnUnopenableFileIsLoggedAndTheGameRunsOnAnEmptyStore) {
    log.Expect("cannot open the save file");
    // SQLite can create a missing file but not missing directories, so this open fails.
    SqliteStoreBackend backend("/nonexistent-dir/x/save.db", logger);
    EXPECT_FALSE(backend.isOpen());
    KeyValueStore store(backend, logger);
    store.SetInt("gems", 1);
    store.Commit();
    EXPECT_EQ(store.GetInt("gems"), 1) << "reads still see this session's writes";
}

namespace {

// With 40 characters each, the values alone take 15,320 bytes, more than three blocks of 4096, so
// the damages below have several pages to hit.
constexpr int kSavedKeys = 383;

// Reads the whole file without translating any bytes. A file that cannot be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating first leaves no tail of a longer old file. The stream is a temporary that closes at
// the end of the statement, so the bytes are written out before a backend opens the file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Ways a save file is found damaged: cut short by a full disk, a page written over, a header
// that is not SQLite's.
struct Damage {
    // Takes the bytes by value, so the caller's string stays as it was and the changed one is
    // returned.
    const char* name;
    std::string (*apply)(std::string bytes);
};

// The cut removes 5596 bytes, so a file made of 4096-byte pages ends 2596 bytes into one; the file
// must be longer than the cut. The other two keep the length: 2048 bytes are replaced in the
// middle, and the 16 bytes of SQLite's header string by a text of exactly 16 characters.
const Damage kDamages[] = {
    {"cut mid-page", [](std::string bytes) { return bytes.substr(0, bytes.size() - 4096 - 1500); }},
    {"page written over",
     [](std::string bytes) { return bytes.replace(bytes.size() / 2, 2048, std::string(2048, '\x5a')); }},
    {"not a database", [](std::string bytes) { return bytes.replace(0, 16, "crumbs, crumbs!!"); }},
};

} // namespace

class SqliteDamageTest : public SqliteStoreTest {
protected:
    // A save of many keys over several pages, opened once more so that its good copy is taken.
    void SaveManyKeys() {
        {
            SqliteStoreBackend backend(path, logger);
            KeyValueStore store(backend, logger);
            for (int i = 0; i < kSavedKeys; ++i) {
                store.SetString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
            }
            store.Commit();
        }
        SqliteStoreBackend reopened(path, logger);
        reopened.LoadAll();
    }

    std::filesystem::path Aside() const { return path.string() + ".damaged"; }
};

TEST_F(SqliteDamageTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyIsUsed) {
    log.Expect("is damaged");
    log.Expect("went back to your last good copy");
    for (const Damage& damage : kDamages) {
        // Also removes the last round's ".damaged" file, so the bytes compared below belong to
        // this round's damage.
        RemoveFiles();
        SaveManyKeys();
        const std::string damaged = damage.apply(Bytes(path));
        WriteBytes(path, damaged);
        {
            SqliteStoreBackend backend(path, logger);
            const auto values = backend.LoadAll();
            EXPECT_EQ(values.size(), static_cast<std::size_t>(kSavedKeys)) << damage.name;
            EXPECT_NE(backend.Notice().find("went back to your last good copy"), std::string::npos) << damage.name;
            KeyValueStore store(backend, logger);
            store.SetInt("after", 1);
            store.Commit();
        }
        EXPECT_TRUE(Bytes(Aside()) == damaged) << damage.name << ": kept aside as it was";
        SqliteStoreBackend again(path, logger);
        // The 383 recovered keys plus "after" make 384, which shows that the recovered save takes
        // commits. The notice is empty again because this load had nothing to recover.
        EXPECT_EQ(again.LoadAll().size(), static_cast<std::size_t>(kSavedKeys + 1)) << damage.name;
        EXPECT_EQ(again.Notice(), "") << damage.name;
    }
}

TEST_F(SqliteDamageTest, WithoutAGoodCopyANewGameStartsAndTheDamagedFileStays) {
    log.Expect("is damaged");
    log.Expect("no good copy was found");
    SaveManyKeys();
    std::filesystem::remove(path.string() + ".good");
    const std::string damaged = kDamages[0].apply(Bytes(path));
    WriteBytes(path, damaged);
    {
        SqliteStoreBackend backend(path, logger);
        EXPECT_TRUE(backend.LoadAll().empty());
        EXPECT_NE(backend.Notice().find("A new game starts"), std::string::npos);
    }
    // A second damage finds the first one's file still aside, and the new game's good copy.
    log.Expect("went back to your last good copy");
    WriteBytes(path, damaged);
    SqliteStoreBackend backend(path, logger);
    backend.LoadAll();
    EXPECT_TRUE(Bytes(Aside()) == damaged);
    // The second damaged file gets a numbered name, and the first one is not overwritten.
    EXPECT_TRUE(Bytes(path.string() + ".damaged.2") == damaged);
}
