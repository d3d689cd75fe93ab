#pragma once
// Reading one JSON value of a content file into a field, with the fault an author can act on.
// Shared by the recipe and the event readers.

#include "tools/contentc/TaskFieldTable.h"

#include <string>
#include <string_view>
#include <vector>

class JsonValue {
public:
    // Each sets out from value, or returns what is wrong ("expected a whole number, found a
    // text") and leaves out as it was.
    static std::string Read(const TaskJson& value, int& out);
    static std::string Read(const TaskJson& value, float& out);
    static std::string Read(const TaskJson& value, std::string& out);
    template <class T> static std::string Read(const TaskJson& value, std::vector<T>& out) {
        if (!value.is_array()) {
            return Expected("a list", value);
        }
        std::vector<T> entries(value.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            if (std::string fault = Read(value[i], entries[i]); !fault.empty()) {
                return "entry " + std::to_string(i) + ": " + fault;
            }
        }
        out = std::move(entries);
        return {};
    }

    // "expected <what>, found <what the value is>".
    static std::string Expected(std::string_view what, const TaskJson& value);
};
