#include "tools/contentc/TaskRecordJson.h"

#include "tools/contentc/TaskFieldTable.h"

#include <functional>
#include <set>
#include <vector>

namespace {

std::string FieldFault(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
}

// The parser keeps the last of two equal keys without a word; a key given twice is nearly
// always a copy-and-paste slip, so it is caught while parsing.
class DuplicateKeyWatch {
  public:
    bool operator()(int, TaskJson::parse_event_t event, TaskJson& parsed) {
        if (event == TaskJson::parse_event_t::object_start) {
            open_.emplace_back();
        } else if (event == TaskJson::parse_event_t::object_end) {
            open_.pop_back();
        } else if (event == TaskJson::parse_event_t::key) {
            const std::string& key = *parsed.get_ptr<const std::string*>();
            if (!open_.back().insert(key).second && duplicate_.empty()) {
                duplicate_ = key;
            }
        }
        return true;
    }

    const std::string& Duplicate() const { return duplicate_; }

  private:
    std::vector<std::set<std::string>> open_;
    std::string duplicate_;
};

// nlohmann's messages open with an id ("[json.exception.parse_error.101] "); the rest is the
// part an author can act on.
std::string WithoutExceptionId(const char* what) {
    const std::string message = what;
    const size_t end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

std::string ReadFields(const TaskJson& object, TaskSO& record) {
    for (const auto& [key, value] : object.items()) {
        if (TaskFieldTable::Find(key) == nullptr) {
            return FieldFault(key, "not a recipe field");
        }
    }
    for (const TaskField& field : TaskFieldTable::Fields()) {
        const auto value = object.find(std::string(field.name));
        if (value == object.end()) {
            continue;
        }
        if (std::string fault = field.read(*value, record); !fault.empty()) {
            return FieldFault(field.name, fault);
        }
    }
    return {};
}

} // namespace

TaskRecordJson::TaskRecordJson(const std::string& file, std::string_view text) {
    if (std::string fault = Read(text); !fault.empty()) {
        error_ = file + ": " + fault;
    }
}

std::string TaskRecordJson::Read(std::string_view text) {
    // nlohmann reports through exceptions (malformed text, a number beyond float range);
    // whichever comes ends here as one line.
    try {
        DuplicateKeyWatch watch;
        const TaskJson object = TaskJson::parse(text, std::ref(watch));
        if (!watch.Duplicate().empty()) {
            return FieldFault(watch.Duplicate(), "given twice");
        }
        if (!object.is_object()) {
            return "expected one JSON object of recipe fields";
        }
        return ReadFields(object, record_);
    } catch (const TaskJson::exception& error) {
        return "invalid JSON: " + WithoutExceptionId(error.what());
    }
}
