/*
 * Turns the text of a content file into checked C++ values, and lists and loads such files from a
 * folder. Readers report a fault as a returned string, where empty means success, so callers test
 * the result before they use the output. ParseObject is the gate: it runs the parser with a watch
 * for repeated keys and turns parser exceptions into the same kind of string. The ReadValue
 * overloads then take single values out of the parsed object, chosen by the type of the output.
 */
#include "tools/contentc/ContentJson.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace content_json {

namespace {

std::string Describe(const ContentJson& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return "the text " + value.dump();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "a whole number";
    case nlohmann::json::value_t::number_float:
        return "a fractional number";
    case nlohmann::json::value_t::boolean:
        return "true/false";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "null";
    }
}

// The parser keeps the last of two equal keys without a word; a key given twice is nearly
// always a copy-and-paste slip, so it is caught while parsing.
class DuplicateKeyWatch {
  public:
    // Keeps one key set per object still open, pushed at its start and popped at its end, so only
    // keys of the same object clash: {"a":{"b":1},"b":2} passes, {"b":1,"b":2} does not.
    bool operator()(int, ContentJson::parse_event_t event, ContentJson& parsed) {
        if (event == ContentJson::parse_event_t::object_start) {
            open_.emplace_back();
        } else if (event == ContentJson::parse_event_t::object_end) {
            open_.pop_back();
        } else if (event == ContentJson::parse_event_t::key) {
            const std::string& key = *parsed.get_ptr<const std::string*>();
            // Only the first repeated key is kept, since the caller reports a single fault.
            if (!open_.back().insert(key).second && duplicate_.empty()) {
                duplicate_ = key;
            }
        }
        // Returning false would make the parser drop the element from the result.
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

std::string Expected(std::string_view what, const ContentJson& value) {
    return "expected " + std::string(what) + ", found " + Describe(value);
}

std::string ReadValue(const ContentJson& value, int& out) {
    // True for signed and unsigned integers alike, but not for 5.0, which the parser stores as a
    // float.
    if (!value.is_number_integer()) {
        return Expected("a whole number", value);
    }
    // The parser keeps non-negative numbers unsigned; compare each kind in its own width.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= INT_MAX
                          : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        return "expected a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
    }
    // The range is already checked, so neither cast can lose anything; 3000000000 was refused
    // above.
    out = value.is_number_unsigned() ? static_cast<int>(value.get<std::uint64_t>())
                                     : static_cast<int>(value.get<std::int64_t>());
    return {};
}

std::string ReadValue(const ContentJson& value, float& out) {
    if (!value.is_number()) {
        return Expected("a number", value);
    }
    // Whole numbers are taken too: 3 becomes 3.0f, and large ones round to the nearest float.
    out = value.get<float>();
    return {};
}

std::string ReadValue(const ContentJson& value, std::string& out) {
    if (!value.is_string()) {
        return Expected("a text", value);
    }
    out = *value.get_ptr<const std::string*>();
    return {};
}

std::string ReadValue(const ContentJson& value, bool& out) {
    if (!value.is_boolean()) {
        return Expected("true or false", value);
    }
    out = value.get<bool>();
    return {};
}

std::string FieldFault(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
}

std::string ParseObject(std::string_view text, std::string_view what, ContentJson& object) {
    // nlohmann reports through exceptions (malformed text, a number beyond float range);
    // whichever comes ends here as one line.
    try {
        DuplicateKeyWatch watch;
        // The parser stores its callback by value. Without std::ref it would fill a copy and this
        // watch would stay empty. If parse throws, object keeps its old value; the two faults
        // below leave it overwritten.
        object = ContentJson::parse(text, std::ref(watch));
        if (!watch.Duplicate().empty()) {
            return FieldFault(watch.Duplicate(), "given twice");
        }
        if (!object.is_object()) {
            return "expected one JSON object of " + std::string(what);
        }
        return {};
    } catch (const ContentJson::exception& error) {
        return "invalid JSON: " + WithoutExceptionId(error.what());
    }
}

// fault is written only on failure, so it must come in empty, and the list may then be incomplete.
// An empty folder is no fault.
std::vector<fs::path> JsonFiles(const fs::path& folder, std::string& fault) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // The match is exact, so "a.JSON" is passed over, as are subfolders.
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        fault = folder.generic_string() + ": cannot list the folder (" + error.message() + ")";
    }
    // Directory iteration has no defined order; sorting makes the result repeatable. Names compare
    // as text, so "10_a.json" comes before "2_a.json".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

// An empty file gives an empty string, which differs from nullopt for one that cannot be opened.
// Binary mode keeps line endings as stored.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace content_json
