#include "tools/contentc/TaskContentReader.h"

#include "tools/contentc/ContentJson.h"
#include "tools/contentc/TaskRecordJson.h"

#include <optional>

namespace fs = std::filesystem;

using content_json::JsonFiles;
using content_json::ReadText;

TaskContentReader::TaskContentReader(const fs::path& contentDir) {
    error_ = ReadFolder(contentDir / "Tasks", folders_.Tasks);
    if (error_.empty()) {
        error_ = ReadFolder(contentDir / "GiftTasks", folders_.GiftTasks);
    }
    if (error_.empty()) {
        error_ = ReadFolder(contentDir / "EventTasks", folders_.EventTasks);
    }
}

std::string TaskContentReader::ReadFolder(const fs::path& folder, std::vector<TaskDefinitionFile>& out) {
    std::string fault;
    const std::vector<fs::path> files = JsonFiles(folder, fault);
    if (!fault.empty()) {
        return fault;
    }
    for (const fs::path& file : files) {
        const std::optional<std::string> text = ReadText(file);
        if (!text) {
            return file.generic_string() + ": cannot read the file";
        }
        const TaskRecordJson record(file.generic_string(), *text);
        if (!record.Ok()) {
            return record.Error();
        }
        out.push_back({file.generic_string(), record.Record()});
    }
    return {};
}
