#pragma once
// What every content record reader shares: the JSON type, the readers of one value, the parse of
// one file's object and the listing of a content folder.

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON with float numbers: content numbers are read straight into float, as the game holds
// them, instead of being rounded twice through double.
using ContentJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

namespace content_json {

// "expected <what>, found <a description of value>".
std::string Expected(std::string_view what, const ContentJson& value);

// Each sets out from value, or returns what is wrong with it and leaves out as it was.
// Whole numbers must fit an int; float takes any number; text only a string; bool true/false.
std::string ReadValue(const ContentJson& value, int& out);
std::string ReadValue(const ContentJson& value, float& out);
std::string ReadValue(const ContentJson& value, std::string& out);
std::string ReadValue(const ContentJson& value, bool& out);
// A list of one of the kinds above; a fault names the entry ("entry 2: expected a text, ...").
template <class T> std::string ReadValue(const ContentJson& value, std::vector<T>& out) {
    if (!value.is_array()) {
        return Expected("a list", value);
    }
    std::vector<T> entries(value.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (std::string fault = ReadValue(value[i], entries[i]); !fault.empty()) {
            return "entry " + std::to_string(i) + ": " + fault;
        }
    }
    out = std::move(entries);
    return {};
}

// An enumeration given by member name: names[i] is the member of value i.
template <class Enum, size_t N>
std::string ReadName(const ContentJson& value, const std::array<std::string_view, N>& names, Enum& out) {
    for (size_t i = 0; value.is_string() && i < N; ++i) {
        if (*value.get_ptr<const std::string*>() == names[i]) {
            out = static_cast<Enum>(i);
            return {};
        }
    }
    std::string choices;
    for (const std::string_view name : names) {
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    }
    return Expected("one of " + choices, value);
}

// "field \"<field>\": <fault>".
std::string FieldFault(std::string_view field, std::string_view fault);

// Parses text as one JSON object into object. Returns the fault, naming the field where there
// is one: malformed JSON, a number beyond float range, a key given twice, or anything but an
// object at the top (described as "one JSON object of <what>").
std::string ParseObject(std::string_view text, std::string_view what, ContentJson& object);

// Reads every key of object through the field of that name. A key that names no field is
// refused as "not <kind> field" (kind with its article: "a recipe"); a missing key keeps the
// record's default.
template <class Field, class Record>
std::string ReadFields(const ContentJson& object, const Field* fields, size_t count, std::string_view kind,
                       Record& record) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (size_t i = 0; i < count && !known; ++i) {
            known = fields[i].name == key;
        }
        if (!known) {
            return FieldFault(key, "not " + std::string(kind) + " field");
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const auto value = object.find(std::string(fields[i].name));
        if (value == object.end()) {
            continue;
        }
        if (std::string fault = fields[i].read(*value, record); !fault.empty()) {
            return FieldFault(fields[i].name, fault);
        }
    }
    return {};
}

// The *.json regular files of folder, in byte-wise file-name order; sets fault when the folder
// cannot be listed.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder, std::string& fault);
std::optional<std::string> ReadText(const std::filesystem::path& file);

} // namespace content_json
