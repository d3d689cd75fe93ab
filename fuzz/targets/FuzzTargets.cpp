/*
 * Runs one fuzz input through the game on a filled store, the Date header parser, the path
 * resolver or the task record reader. The store target first parses text lines into entries and
 * commits them, then builds the game on that backend; the others hand the bytes over unparsed.
 * Results are otherwise discarded, so a failure shows as a crash, but the path target also aborts
 * when a served file is named outside.txt. The authored content and the resolver are built once
 * and shared between inputs.
 */
#include "fuzz/targets/FuzzTargets.h"

#include "app/Game.h"
#include "app/serve/PathResolver.h"
#include "frame/core/ContentLibrary.h"
#include "frame/core/Scene.h"
#include "platform/memory/MemoryPlatform.h"
#include "recipebook/AuthoredContent.h"
#include "shell/DateHeader.h"
#include "tools/contentc/TaskRecordJson.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// A view onto the input bytes without a copy or a terminator, so it is valid only as long as they
// are.
std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One line of the store's input; nothing when the line says nothing readable.
std::optional<std::pair<std::string, StoreValue>> ReadEntry(std::string_view line) {
    const std::size_t tab = line.find('\t');
    // A line needs at least a tab, a type letter and a colon; key and value may be empty. For
    // "gold<TAB>i:5" the tab is at 4, the type at 5 and the value starts at 7.
    if (tab == std::string_view::npos || line.size() < tab + 3 || line[tab + 2] != ':') {
        return std::nullopt;
    }
    std::string key(line.substr(0, tab));
    const char type = line[tab + 1];
    // Copied into a string because strtoll and strtof need a terminated buffer, which a view into
    // the input does not give.
    const std::string value(line.substr(tab + 3));
    if (type == 'i') {
        // Held to 32 bits as a store of the game would hold it.
        const long long number = std::strtoll(value.c_str(), nullptr, 10);
        // A number too long for strtoll already comes back as the long long limit; the clamp then
        // brings, say, 3000000000 down to 2147483647.
        const long long held = std::clamp<long long>(number, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
        return std::pair{std::move(key), StoreValue(static_cast<std::int32_t>(held))};
    }
    if (type == 'f') {
        return std::pair{std::move(key), StoreValue(std::strtof(value.c_str(), nullptr))};
    }
    // Every type letter other than i and f is taken as text.
    return std::pair{std::move(key), StoreValue(value)};
}

MemoryStoreBackend StoreFrom(std::string_view input) {
    // A key read twice keeps its last value, and is committed once.
    std::map<std::string, StoreValue> entries;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        if (auto entry = ReadEntry(input.substr(0, end))) {
            entries.insert_or_assign(std::move(entry->first), std::move(entry->second));
        }
        // Without a newline this was the last line, and the emptied view ends the loop; adding 1
        // to npos would wrap to 0 and read the same line forever.
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    std::vector<StoreWrite> writes;
    for (const auto& [key, value] : entries) {
        writes.push_back({key, value});
    }
    MemoryStoreBackend backend;
    StoreCommit commit;
    commit.written = writes;
    backend.Commit(commit);
    return backend;
}

const ContentLibrary& Authored() {
    // Built on the first call and kept for the process, so later inputs do not load the content
    // again.
    static const ContentLibrary library = [] {
        ContentLibrary content;
        AddAuthoredContent(content);
        return content;
    }();
    return library;
}

HttpResponse DateAnswer() {
    HttpResponse answer;
    answer.received = true;
    answer.status = 200;
    answer.headers["date"] = "Tue, 22 Dec 2026 09:00:00 GMT";
    return answer;
}

// A root with one file, and a file beside it that a way out would reach.
const PathResolver& Resolver() {
    static const PathResolver resolver = [] {
        // The process id keeps fuzzers running side by side from sharing one directory.
        const std::filesystem::path base =
            std::filesystem::temp_directory_path() / ("crumb-fuzz-root-" + std::to_string(getpid()));
        std::filesystem::create_directories(base / "web/sub");
        std::ofstream(base / "web/index.html") << "<!doctype html>";
        std::ofstream(base / "outside.txt") << "outside";
        std::error_code ignored;
        // The overload with an error code does not throw when the link cannot be made, for example
        // because it already exists.
        std::filesystem::create_symlink(base / "outside.txt", base / "web/escape", ignored);
        return PathResolver(base / "web");
    }();
    return resolver;
}

} // namespace

void FuzzGameStore(const std::uint8_t* data, std::size_t size) {
    MemoryStoreBackend backend = StoreFrom(InputText(data, size));
    MemoryPlatform platform(backend, [](LogLevel, std::string_view) {});
    platform.config.origin = ConfigOrigin::Remote;
    platform.http.Script(DateAnswer());
    platform.http.Script(DateAnswer());
    Game game(platform.services(), Authored());
    SceneScope scope(game.scene());
    // Past the time answers' six-second wait, so the time away is processed too.
    game.RunFrames(20, 0.5);
    game.RunFixedSteps(10);
}

void FuzzDateHeader(const std::uint8_t* data, std::size_t size) { (void)DateHeader::ParseUtcTicks(InputText(data, size)); }

void FuzzPathResolver(const std::uint8_t* data, std::size_t size) {
    const PathResolution resolution = Resolver().Resolve(InputText(data, size));
    if (resolution.verdict == PathVerdict::Serve && resolution.file.filename() == "outside.txt") {
        std::abort(); // a way out of the root
    }
}

void FuzzTaskRecord(const std::uint8_t* data, std::size_t size) {
    const TaskRecordJson record("fuzz.json", InputText(data, size));
    (void)record.Ok();
}
