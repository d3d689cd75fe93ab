/*
 * Loads the recipe folders and then the events, one file at a time, into lists that pair each path
 * with its record. The first fault stops everything after it, because each later step runs only
 * while error_ is empty.
 */
#include "tools/contentc/TaskContentReader.h"

#include "tools/contentc/ContentJson.h"
#include "tools/contentc/EventRecordJson.h"
#include "tools/contentc/TaskRecordJson.h"

#include <optional>

namespace fs = std::filesystem;

using content_json::JsonFiles;
using content_json::ReadText;

TaskContentReader::TaskContentReader(const fs::path& contentDir) {
    error_ = ReadFolder<TaskRecordJson>(contentDir / "Tasks", folders_.Tasks);
    if (error_.empty()) {
        error_ = ReadFolder<TaskRecordJson>(contentDir / "GiftTasks", folders_.GiftTasks);
    }
    if (error_.empty()) {
        error_ = ReadFolder<TaskRecordJson>(contentDir / "EventTasks", folders_.EventTasks);
    }
    std::error_code error;
    // Only this folder is optional; a missing recipe folder is a fault from JsonFiles.
    if (error_.empty() && fs::exists(contentDir / "Events", error)) {
        error_ = ReadFolder<EventRecordJson>(contentDir / "Events", events_);
    }
}

// RecordJson must be constructible from a file name and text, and offer Ok, Error and Record. On a
// fault, out keeps the records added before it.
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
            return file.generic_string() + ": cannot read the file";
        }
        const RecordJson record(file.generic_string(), *text);
        if (!record.Ok()) {
            return record.Error();
        }
        out.push_back({file.generic_string(), record.Record()});
    }
    return {};
}
