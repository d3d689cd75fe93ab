#pragma once
// Every TaskSO field with its spelling in content files and in generated code: the one list
// that the JSON reader and the source writer share, so the two cannot drift apart.

#include "recipes/TaskSO.h"

#include "tools/contentc/ContentField.h"

#include <span>
#include <string_view>

using TaskJson = ContentJson;
using TaskField = ContentField<TaskSO>;

class TaskFieldTable {
  public:
    // All fields of TaskSO in declaration order (designated initializers need that order).
    static std::span<const TaskField> Fields();
    // The field named name, or none.
    static const TaskField* Find(std::string_view name);
};
