#include "tools/contentc/TaskRecordJson.h"

#include "tools/contentc/JsonObjectText.h"
#include "tools/contentc/TaskFieldTable.h"

namespace {

std::string FieldFault(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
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
    TaskJson object;
    if (std::string fault = JsonObjectText::Parse(text, "recipe", object); !fault.empty()) {
        return fault;
    }
    return ReadFields(object, record_);
}
