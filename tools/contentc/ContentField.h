#pragma once
// One field of a definition record as the content compiler sees it: its key in content files, how
// JSON sets it, and how it is written into the generated source. The recipe, award and event
// tables are lists of these, so the reader and the writer cannot drift apart.

#include "tools/contentc/ContentJson.h"
#include "tools/contentc/CppLiteral.h"
#include "tools/contentc/RowLists.h"

#include <string>
#include <string_view>
#include <vector>

// How a field is held in a generated row, a table of plain values that the binary keeps as data:
// the row's member type, and the function that makes the record's field from it (empty: copied).
struct RowSpelling {
    std::string_view type;
    std::string_view make;
};

constexpr RowSpelling RowSpellingOf(const int*) { return {"int", ""}; }
constexpr RowSpelling RowSpellingOf(const float*) { return {"float", ""}; }
constexpr RowSpelling RowSpellingOf(const bool*) { return {"bool", ""}; }
constexpr RowSpelling RowSpellingOf(const std::string*) { return {"std::string_view", "std::string"}; }
constexpr RowSpelling RowSpellingOf(const std::vector<float>*) { return {"std::span<const float>", "ListOf<float>"}; }
constexpr RowSpelling RowSpellingOf(const std::vector<std::string>*) {
    return {"std::span<const std::string_view>", "ListOf<std::string>"};
}

// A field's value as the initializer of its row member, for the kinds of value every record kind
// may hold; each table adds its own enumerations.
namespace content_row {
inline std::string WriteValue(int value, RowLists&) { return std::to_string(value); }
inline std::string WriteValue(bool value, RowLists&) { return value ? "true" : "false"; }
inline std::string WriteValue(float value, RowLists&) { return CppLiteral::Float(value); }
inline std::string WriteValue(const std::string& value, RowLists&) { return CppLiteral::Text(value); }
inline std::string WriteValue(const std::vector<float>& values, RowLists& lists) { return lists.Floats(values); }
inline std::string WriteValue(const std::vector<std::string>& values, RowLists& lists) { return lists.Texts(values); }
} // namespace content_row

// A null pointer of the member's type, to pick its RowSpellingOf: RowSpellingOf(PointeeOf(&TaskSO::id)).
template <class Record, class T> constexpr const T* PointeeOf(T Record::*) { return nullptr; }

template <class Record> struct ContentField {
    // The key in a content file, which is also the field's name in the record.
    std::string_view name;
    // Sets the field from a JSON value. Returns what is wrong with the value ("expected a whole
    // number, found a string"), or an empty text once the field is set.
    std::string (*read)(const ContentJson& value, Record& record);
    // The field's value as the initializer of its row member, e.g. "TaskType::COOKIES" or
    // "{kFloats.data() + 3, 2}"; its lists go into lists.
    std::string (*write)(const Record& record, RowLists& lists);
    RowSpelling row;
};
