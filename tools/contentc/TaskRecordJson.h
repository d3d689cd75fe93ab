#pragma once
// One recipe definition read from the JSON text of one content file.

#include "recipes/TaskSO.h"

#include <string>
#include <string_view>

// The text must be one JSON object whose keys are TaskSO field names ("id", "Speed", ...);
// a missing key keeps the TaskSO default. Refused, as one line starting with the file and
// naming the field where there is one:
// - malformed JSON, a number beyond float range, or anything but an object at the top;
// - a key given twice, or one that is not a TaskSO field;
// - a value of the wrong kind: int fields take whole numbers within int range, float fields
//   numbers, Type and group a member name such as "COOKIES" or "GIFT",
//   workerCosts a list of numbers, workersNames and workerPics lists of texts.
// Rules between fields and records (three workers, ids, SortIDs) are TaskDefinitionCheck's.
class TaskRecordJson {
  public:
    // file names the file in errors, e.g. "content/Tasks/03_honey_roll.json".
    TaskRecordJson(const std::string& file, std::string_view text);

    bool Ok() const { return error_.empty(); }
    // The record read; only meaningful when Ok.
    const TaskSO& Record() const { return record_; }
    // "<file>: field \"<field>\": <fault>" or "<file>: <fault>"; empty when Ok.
    const std::string& Error() const { return error_; }

  private:
    std::string Read(std::string_view text);

    TaskSO record_;
    std::string error_;
};
