#pragma once
// Every TaskSO field with its spelling in content files and in generated code: the one list
// that the JSON reader and the source writer share, so the two cannot drift apart.

#include "recipes/TaskSO.h"

#include "tools/contentc/ContentJson.h"

#include <span>
#include <string>
#include <string_view>

using TaskJson = ContentJson;

struct TaskField {
    // The key in a content file, which is also the field's name in TaskSO.
    std::string_view name;
    // Sets the field from a JSON value. Returns what is wrong with the value ("expected a whole
    // number, found a string"), or an empty text once the field is set.
    std::string (*read)(const TaskJson& value, TaskSO& record);
    // The field's value as a C++ initializer, e.g. "TaskType::COOKIES" or "{1.5f, 2.0f}".
    std::string (*write)(const TaskSO& record);
};

class TaskFieldTable {
  public:
    // All fields of TaskSO in declaration order (designated initializers need that order).
    static std::span<const TaskField> Fields();
    // The field named name, or none.
    static const TaskField* Find(std::string_view name);
};
