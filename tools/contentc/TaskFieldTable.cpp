/*
 * Maps each recipe key to functions that read the TaskSO member from JSON and write it as C++
 * source. kFields is built at compile time, and the type of each member selects its ReadValue,
 * WriteValue and RowSpellingOf overloads. The overloads for the two enumerations work through the
 * name arrays, so one array serves both directions.
 */
#include "tools/contentc/TaskFieldTable.h"

#include <array>

namespace {

// Indexed by the enumerations' values; the count members are not values a recipe can hold.
constexpr std::array<std::string_view, 7> kTypeNames = {"COOKIES", "DONUTS", "SQUARES", "BREADS",
                                                        "CAKES",   "PIES",   "MISC"};
constexpr std::array<std::string_view, 4> kGroupNames = {"BASIC", "GIFT", "HALLOWEEN", "WINTER"};
// These catch a missing or extra name, not a wrong order: the position is the value, so "GIFT" at
// index 1 is read as TaskGroup 1.
static_assert(kTypeNames.size() == static_cast<size_t>(TaskType::NUM_DESSERT_TYPES));
static_assert(kGroupNames.size() == static_cast<size_t>(TaskGroup::NUM_TASK_GROUPS));

using content_json::ReadName;
using content_json::ReadValue;

std::string ReadValue(const TaskJson& value, TaskType& out) {
    return ReadName(value, kTypeNames, out);
}

std::string ReadValue(const TaskJson& value, TaskGroup& out) {
    return ReadName(value, kGroupNames, out);
}

using content_row::WriteValue;
// Indexes the array unchecked, so value must be a real member and not the count; ReadName can only
// produce real ones.
std::string WriteValue(TaskType value, RowLists&) {
    return "TaskType::" + std::string(kTypeNames[static_cast<size_t>(value)]);
}
std::string WriteValue(TaskGroup value, RowLists&) {
    return "TaskGroup::" + std::string(kGroupNames[static_cast<size_t>(value)]);
}

using ::RowSpellingOf;
// Only the pointer's type matters, as it picks the overload; the pointer is not read.
constexpr RowSpelling RowSpellingOf(const TaskType*) {
    return {"TaskType", ""};
}
constexpr RowSpelling RowSpellingOf(const TaskGroup*) {
    return {"TaskGroup", ""};
}

template <auto Member> std::string ReadMember(const TaskJson& value, TaskSO& record) {
    return ReadValue(value, record.*Member);
}

template <auto Member> std::string WriteMember(const TaskSO& record, RowLists& lists) {
    return WriteValue(record.*Member, lists);
}

// Each member gets its own instances of the two functions, so the table needs plain function
// pointers and no captured state.
template <auto Member> constexpr TaskField Entry(std::string_view name) {
    return {name, &ReadMember<Member>, &WriteMember<Member>, RowSpellingOf(PointeeOf(Member))};
}

// A field added to TaskSO needs its row here, or content cannot set it.
constexpr TaskField kFields[] = {
    Entry<&TaskSO::id>("id"),
    Entry<&TaskSO::SortID>("SortID"),
    Entry<&TaskSO::Name>("Name"),
    Entry<&TaskSO::Type>("Type"),
    Entry<&TaskSO::group>("group"),
    Entry<&TaskSO::MainPic>("MainPic"),
    Entry<&TaskSO::MaxValues>("MaxValues"),
    Entry<&TaskSO::LvlUpBatchIncrease>("LvlUpBatchIncrease"),
    Entry<&TaskSO::Speed>("Speed"),
    Entry<&TaskSO::Cost>("Cost"),
    Entry<&TaskSO::UnlockCost>("UnlockCost"),
    Entry<&TaskSO::QualityValue>("QualityValue"),
    Entry<&TaskSO::workerCosts>("workerCosts"),
    Entry<&TaskSO::workersNames>("workersNames"),
    Entry<&TaskSO::workerPics>("workerPics"),
    Entry<&TaskSO::DependencyTaskID>("DependencyTaskID"),
    Entry<&TaskSO::DependencyLvl>("DependencyLvl"),
    Entry<&TaskSO::DependencyPrestige>("DependencyPrestige"),
    Entry<&TaskSO::GiftChance>("GiftChance"),
    Entry<&TaskSO::DisplayMultiplier>("DisplayMultiplier"),
};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TaskField> TaskFieldTable::Fields() {
    return kFields;
}

// Matches the whole name and its case: "group" is found, "Group" is not. The result points into
// the table, or is null for an unknown name, so callers must test it.
const TaskField* TaskFieldTable::Find(std::string_view name) {
    for (const TaskField& field : kFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}
