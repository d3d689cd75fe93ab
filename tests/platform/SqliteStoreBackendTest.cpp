#include "frame/store/KeyValueStore.h"
#include "platform/native/SqliteStoreBackend.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("crumb-store-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveFiles();
    }
    void TearDown() override {
        RemoveFiles();
        log.Verify();
    }
    void RemoveFiles() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path.string() + suffix);
        }
    }

    TestLog log;
    Log logger{log.Sink()};
    std::filesystem::path path;
};

} // namespace

TEST_F(SqliteStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        SqliteStoreBackend backend(path, logger);
        KeyValueStore store(backend, logger);
        store.SetInt("gems", -3);
        store.SetFloat("coins", 16777217.0f);
        store.SetFloat("task0speed", 0.1f);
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

TEST_F(SqliteStoreTest, AProcessKilledBetweenFramesKeepsWholeFramesOnly) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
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
        store.SetInt("frame1key0", 999);
        // Killed before the second frame ends: no destructors, no commit.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStoreBackend backend(path, logger);
    KeyValueStore store(backend, logger);
    for (int i = 0; i < 50; ++i) {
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
        store.SetInt("fresh", 1);
        store.Commit();
    }
    KeyValueStore reopened(backend, logger);
    EXPECT_FALSE(reopened.HasKey("gems"));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

TEST_F(SqliteStoreTest, AnUnopenableFileIsLoggedAndTheGameRunsOnAnEmptyStore) {
    log.Expect("cannot open the save file");
    SqliteStoreBackend backend("/nonexistent-dir/x/save.db", logger);
    EXPECT_FALSE(backend.isOpen());
    KeyValueStore store(backend, logger);
    store.SetInt("gems", 1);
    store.Commit();
    EXPECT_EQ(store.GetInt("gems"), 1) << "reads still see this session's writes";
}
