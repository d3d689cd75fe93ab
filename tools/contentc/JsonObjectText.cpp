#include "tools/contentc/JsonObjectText.h"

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

} // namespace

std::string JsonObjectText::Parse(std::string_view text, std::string_view kind, TaskJson& object) {
    // nlohmann reports through exceptions (malformed text, a number beyond float range);
    // whichever comes ends here as one line.
    try {
        DuplicateKeyWatch watch;
        object = TaskJson::parse(text, std::ref(watch));
        if (!watch.Duplicate().empty()) {
            return FieldFault(watch.Duplicate(), "given twice");
        }
        if (!object.is_object()) {
            return "expected one JSON object of " + std::string(kind) + " fields";
        }
        return {};
    } catch (const TaskJson::exception& error) {
        return "invalid JSON: " + WithoutExceptionId(error.what());
    }
}
