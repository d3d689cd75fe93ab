/*
 * Finds the first fault in a list of award definitions, working entirely in the constructor. It
 * passes the records to RecordFault one by one in list order and keeps the first fault text,
 * prefixed with the file name, in error_. An empty string means "no fault" at each level, which is
 * what ends the loop or lets it go on. RecordFault turns to ItemFault last, once the other tested
 * fields have passed.
 */
#include "progress/AwardDefinitionCheck.h"

#include "recipebook/ContentPath.h"

#include <string_view>

namespace {

std::string Field(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
}

std::string AtLeastOne(std::string_view field, int value) {
    return value >= 1 ? std::string() : Field(field, "must be at least 1, found " + std::to_string(value));
}

} // namespace

AwardDefinitionCheck::AwardDefinitionCheck(const std::vector<AwardDefinitionFile>& awards, int regularCount)
    : regularCount_(regularCount) {
    for (size_t i = 0; i < awards.size() && error_.empty(); ++i) {
        if (std::string fault = RecordFault(awards[i], static_cast<int>(i)); !fault.empty()) {
            error_ = awards[i].file + ": " + fault;
        }
    }
}

std::string AwardDefinitionCheck::RecordFault(const AwardDefinitionFile& entry, int expectedId) {
    const AwardSO& record = entry.record;
    // The expected id is the position in the list, so a gap, a duplicate and a wrong order all
    // fail here: a third entry with id 3 gives "expected 2, found 3".
    if (record.id != expectedId) {
        return Field("id", "expected " + std::to_string(expectedId) + ", found " + std::to_string(record.id) +
                               " (ids run from 0 without gaps, ascending with the file names)");
    }
    if (record.Name.empty()) {
        return Field("Name", "must not be empty");
    }
    // emplace leaves an existing entry alone, so on a repeat `first` still points to the earlier
    // file. The map stores pointers into the caller's list, which must outlive their use here.
    if (const auto [first, inserted] = nameFiles_.emplace(record.Name, &entry.file); !inserted) {
        return Field("Name", "repeats the name of " + *first->second);
    }
    if (!ContentPath::IsPlain(record.MainPic)) {
        return Field("MainPic", ContentPath::RULE);
    }
    std::string fault = AtLeastOne("MaxValues", record.MaxValues);
    if (fault.empty()) {
        fault = AtLeastOne("RewardAmount", record.RewardAmount);
    }
    return fault.empty() ? ItemFault(record) : fault;
}

std::string AwardDefinitionCheck::ItemFault(const AwardSO& record) const {
    const int item = record.ItemId;
    // With 12 regular recipes this accepts -1 to 11; with none, -1 alone.
    if (item < -1 || item >= regularCount_) {
        return Field("ItemId", "must be -1 or a regular recipe id 0.." + std::to_string(regularCount_ - 1) +
                                   ", found " + std::to_string(item));
    }
    if (item == -1 && AwardSO::NeedsRecipe(record.type)) {
        return Field("ItemId", "must name a regular recipe for this kind of award");
    }
    if (item != -1 && !AwardSO::ReadsItemId(record.type)) {
        return Field("ItemId", "must be -1: this kind of award does not measure one recipe");
    }
    return {};
}
