/*
 * Parses the text into a JSON object, then fills the record through the shared field table; a
 * parse fault ends the read before any field is touched.
 */
#include "tools/contentc/TaskRecordJson.h"

#include "tools/contentc/TaskFieldTable.h"

std::string TaskRecordJson::Read(std::string_view text) {
    TaskJson object;
    if (std::string fault = content_json::ParseObject(text, "recipe fields", object); !fault.empty()) {
        return fault;
    }
    const auto fields = TaskFieldTable::Fields();
    return content_json::ReadFields(object, fields.data(), fields.size(), "a recipe", record_);
}

TaskRecordJson::TaskRecordJson(const std::string& file, std::string_view text) {
    // Read's faults lack the file name, so it is put in front here.
    if (std::string fault = Read(text); !fault.empty()) {
        error_ = file + ": " + fault;
    }
}
