/*
 * Binds each AwardSO field to the functions that read it from JSON and write it into generated
 * code. Entry takes a member pointer as a template argument, and overload resolution on the
 * member's type picks the matching ReadValue, WriteValue and RowSpellingOf. The award kind is the
 * one type that needs its own overloads here.
 */
#include "tools/contentc/AwardFieldTable.h"

#include <array>

namespace {

using content_json::ReadName;
using content_json::ReadValue;

// Indexed by the kinds' values; NUM_AWARD_TYPES is not a kind an award can measure.
constexpr std::array<std::string_view, NUM_AWARD_TYPES> kTypeNames = {
    "COIN_COLLECT",     "BAKED_ITEMS_CREATED",  "BAKED_ITEMS_BURNED",       "BAKED_ITEMS_LVL",
    "BAKED_ITEMS_UNCOMMON", "BAKED_ITEMS_RARE", "BAKED_ITEMS_EPIC",         "BAKED_ITEMS_LEGENDARY",
    "RARITY_COLLECT_OVERALL", "LVL_OVERALL",    "UNLOCK_TASKS",             "TIME_SPENT",
    "BOOST1",           "BOOST2",               "BOOST3",                   "PRESTIGE",
    "MANAGERS",         "CASHIERS",             "BAKERS",                   "FULL_TEAMS",
    "DISPLAYS_UNLOCKED", "DISPLAYS_SOLD",       "AWARDS_COLLECTED",         "HOURLYS_WATCHED",
    "GIFTS_UNLOCKED",   "BOOSTS_CONSUMED",      "TASK_RESPECS",             "STORES_MAXXED",
    "CONVEYOR_BELTS_PURCHASED", "DISPLAY_COINS", "DISPLAY_GEMS",            "DISPLAY_TIME",
    "TRAYS_PURCHASED",  "CLICK_JOIN_DISCORD",
};

std::string ReadValue(const ContentJson& value, AWARD_TYPES& out) { return ReadName(value, kTypeNames, out); }

using content_row::WriteValue;
// The value indexes kTypeNames directly, so it must be a real kind; NUM_AWARD_TYPES would lie one
// past the end. The names must keep the enumeration's order, or content would read and write the
// wrong kind.
std::string WriteValue(AWARD_TYPES value, RowLists&) { return std::string(kTypeNames[static_cast<size_t>(value)]); }

using ::RowSpellingOf;
// Declaring this overload hides the global ones for int, float and the rest, hence the using line
// above it.
constexpr RowSpelling RowSpellingOf(const AWARD_TYPES*) { return {"AWARD_TYPES", ""}; }

// With the member fixed at compile time, each instance is a plain function whose address fits the
// table.
template <auto Member> std::string ReadMember(const ContentJson& value, AwardSO& record) {
    return ReadValue(value, record.*Member);
}

template <auto Member> std::string WriteMember(const AwardSO& record, RowLists& lists) {
    return WriteValue(record.*Member, lists);
}

template <auto Member> constexpr AwardField Entry(std::string_view name) {
    return {name, &ReadMember<Member>, &WriteMember<Member>, RowSpellingOf(PointeeOf(Member))};
}

// A field added to AwardSO needs its row here, or content cannot set it.
constexpr AwardField kFields[] = {
    Entry<&AwardSO::id>("id"),
    Entry<&AwardSO::Name>("Name"),
    Entry<&AwardSO::MainPic>("MainPic"),
    Entry<&AwardSO::Description>("Description"),
    Entry<&AwardSO::type>("type"),
    Entry<&AwardSO::MaxValues>("MaxValues"),
    Entry<&AwardSO::isGems>("isGems"),
    Entry<&AwardSO::RewardAmount>("RewardAmount"),
    Entry<&AwardSO::ItemId>("ItemId"),
};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const AwardField> AwardFieldTable::Fields() { return kFields; }
