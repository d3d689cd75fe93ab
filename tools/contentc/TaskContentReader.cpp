#include "tools/contentc/TaskContentReader.h"

#include "tools/contentc/EventRecordJson.h"
#include "tools/contentc/TaskRecordJson.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Label(const fs::path& file) {
    return file.generic_string();
}

// The *.json regular files of folder, sorted by name; sets fault when the folder cannot be listed.
std::vector<fs::path> JsonFiles(const fs::path& folder, std::string& fault) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        fault = Label(folder) + ": cannot list the folder (" + error.message() + ")";
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TaskContentReader::TaskContentReader(const fs::path& contentDir) {
    error_ = ReadFolder<TaskRecordJson>(contentDir / "Tasks", folders_.Tasks);
    if (error_.empty()) {
        error_ = ReadFolder<TaskRecordJson>(contentDir / "GiftTasks", folders_.GiftTasks);
    }
    if (error_.empty()) {
        error_ = ReadFolder<TaskRecordJson>(contentDir / "EventTasks", folders_.EventTasks);
    }
    std::error_code error;
    if (error_.empty() && fs::exists(contentDir / "Events", error)) {
        error_ = ReadFolder<EventRecordJson>(contentDir / "Events", events_);
    }
}

template <class RecordJson, class File>
std::string TaskContentReader::ReadFolder(const fs::path& folder, std::vector<File>& out) {
    std::string fault;
    const std::vector<fs::path> files = JsonFiles(folder, fault);
    if (!fault.empty()) {
        return fault;
    }
    for (const fs::path& file : files) {
        const std::optional<std::string> text = ReadText(file);
        if (!text) {
            return Label(file) + ": cannot read the file";
        }
        const RecordJson record(Label(file), *text);
        if (!record.Ok()) {
            return record.Error();
        }
        out.push_back({Label(file), record.Record()});
    }
    return {};
}
