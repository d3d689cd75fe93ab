#include "fuzz/targets/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Target {
    const char* corpus;
    void (*run)(const std::uint8_t*, std::size_t);
};

// Every seed, and every crash a fuzz run ever wrote beside them, goes through its target: under
// the sanitizer build a fault aborts the test as it aborted the fuzzer.
TEST(FuzzCorpusTest, EverySeedAndFoundCrashRunsCleanly) {
    const Target targets[] = {
        {"game", FuzzGameStore},
        {"date", FuzzDateHeader},
        {"path", FuzzPathResolver},
        {"content", FuzzTaskRecord},
    };
    for (const Target& target : targets) {
        const std::filesystem::path folder = std::filesystem::path(CRUMB_FUZZ_CORPUS) / target.corpus;
        int inputs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entry.path().string());
            target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << folder;
    }
}

} // namespace
