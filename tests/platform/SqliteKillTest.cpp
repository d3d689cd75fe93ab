#include "frame/store/KeyValueStore.h"
#include "platform/native/SqliteStoreBackend.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKeysPerFrame = 200;
constexpr int kKills = 200;

// What the child tells the parent through shared memory: which frame it is on and whether it is
// inside a commit right now.
struct Progress {
    std::atomic<int> frame{0};
    std::atomic<bool> committing{false};
};

// A game that never stops: frame after frame, every key gets the frame's number, and each frame
// is one commit. Never returns.
[[noreturn]] void WriteFramesForever(const std::filesystem::path& path, Progress& progress) {
    Log quiet([](LogLevel, std::string_view) {});
    SqliteStoreBackend backend(path, quiet);
    KeyValueStore store(backend, quiet);
    for (int frame = store.GetInt("frame") + 1;; ++frame) {
        for (int key = 0; key < kKeysPerFrame; ++key) {
            store.SetInt("key" + std::to_string(key), frame);
        }
        store.SetInt("frame", frame);
        progress.committing = true;
        store.Commit();
        progress.committing = false;
        progress.frame = frame;
    }
}

} // namespace

// Hundreds of kills, many landing inside a commit of a frame that writes two hundred keys: every
// reopened save holds one whole frame, never parts of two.
TEST(SqliteKillTest, KillsInsideCommitsNeverLeaveATornFrame) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("crumb-kill-" + std::to_string(getpid()) + ".db");
    auto* progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    new (progress) Progress;
    TestLog log;
    Log logger(log.Sink());
    std::mt19937 random(20261224);
    int insideCommits = 0;
    int torn = 0;
    int lastFrame = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        progress->frame = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteFramesForever(path, *progress);
        }
        // Let it reach its frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (progress->frame == 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        // Then wait for a commit to begin, however slow the machine, and kill a moment into it.
        while (!progress->committing && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 500)(random));
        insideCommits += progress->committing ? 1 : 0;
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        SqliteStoreBackend backend(path, logger);
        KeyValueStore store(backend, logger);
        const int frame = store.GetInt("frame");
        bool whole = frame >= lastFrame;
        for (int key = 0; key < kKeysPerFrame; ++key) {
            whole = whole && store.GetInt("key" + std::to_string(key)) == frame;
        }
        torn += whole ? 0 : 1;
        lastFrame = frame;
    }
    std::printf("%d kills, %d inside a commit, %d torn frames, last frame %d\n", kKills, insideCommits, torn,
                lastFrame);
    EXPECT_EQ(torn, 0);
    EXPECT_GE(insideCommits, kKills / 4) << "the kills must land inside commits to test anything";
    munmap(progress, sizeof(Progress));
    for (const char* suffix : {"", "-wal", "-shm", ".good", ".good.new"}) {
        std::filesystem::remove(path.string() + suffix);
    }
}
