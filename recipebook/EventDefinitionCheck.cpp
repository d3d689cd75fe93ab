/*
 * Walks the events in order, tests each for a repeated id and then for faults of its own, and
 * keeps the first fault with the file name in front. The helpers return an empty string for no
 * fault, so each later check runs only while the string is still empty. Name and group come first,
 * then dates, pictures and recipes. The recipe check gathers the event folder's recipes of the
 * same group and compares them with the names the event lists.
 */
#include "recipebook/EventDefinitionCheck.h"

#include "frame/core/CivilDate.h"
#include "recipebook/ContentPath.h"
#include "recipebook/TaskDefinitionCheck.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

// Any year without 29 February: a date must exist in all of them.
constexpr int COMMON_YEAR = 2001;

std::string Field(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
}

std::string DateFault(const EventSO& event) {
    if (!CivilDate::Exists(COMMON_YEAR, event.StartMonth, event.StartDay)) {
        return Field("StartDay", "day " + std::to_string(event.StartDay) + " of month " +
                                     std::to_string(event.StartMonth) + " does not exist in every year");
    }
    if (!CivilDate::Exists(COMMON_YEAR, event.EndMonth, event.EndDay)) {
        return Field("EndDay", "day " + std::to_string(event.EndDay) + " of month " + std::to_string(event.EndMonth) +
                                   " does not exist in every year");
    }
    // Only the same month is compared by day. An end in an earlier month passes, so 20 December to
    // 5 January is accepted, while 10 to 10 October is refused.
    if (event.EndMonth == event.StartMonth && event.EndDay <= event.StartDay) {
        return Field("EndDay", "ends on or before its start in the same month, so it would never run");
    }
    return {};
}

std::string PictureFault(const EventSO& event) {
    const std::pair<std::string_view, const std::string*> pictures[] = {{"MainIcon", &event.MainIcon},
                                                                        {"GiftImage", &event.GiftImage},
                                                                        {"GiftFrontImage", &event.GiftFrontImage},
                                                                        {"GiftBackImage", &event.GiftBackImage},
                                                                        {"TopBannerImg", &event.TopBannerImg},
                                                                        {"BottomBannerImg", &event.BottomBannerImg}};
    for (const auto& [field, path] : pictures) {
        // An empty banner skips the path rule, but a filled one must still be plain. An empty path
        // in another field fails IsPlain.
        const bool mayBeAbsent = field == "TopBannerImg" || field == "BottomBannerImg";
        if (!(mayBeAbsent && path->empty()) && !ContentPath::IsPlain(*path)) {
            return Field(field, ContentPath::RULE);
        }
    }
    return {};
}

std::string RecipeFault(const EventSO& event, const TaskDefinitionFolders& recipes) {
    std::set<std::string> group;
    float weight = 0;
    // Names and weight come from the recipes themselves, not from the event's list, so the weight
    // covers the whole group whatever the event names.
    for (const TaskDefinitionFile& recipe : recipes.EventTasks) {
        if (static_cast<int>(recipe.record.group) == event.GroupType) {
            group.insert(recipe.record.Name);
            weight += recipe.record.GiftChance;
        }
    }
    std::set<std::string> listed;
    for (const std::string& name : event.Tasks) {
        if (!group.contains(name)) {
            return Field("Tasks",
                         "\"" + name + "\" is not an EventTasks recipe of group " + std::to_string(event.GroupType));
        }
        if (!listed.insert(name).second) {
            return Field("Tasks", "\"" + name + "\" is listed twice");
        }
    }
    // By now each listed name is in the group and listed once, so equal sizes mean the two sets
    // match. Two names listed for a group of three are refused here.
    if (listed.size() != group.size()) {
        return Field("Tasks", "must list every EventTasks recipe of group " + std::to_string(event.GroupType));
    }
    // A group without recipes and an empty list pass the size test with 0 on both sides, but their
    // weight of 0 is refused here. A weight of exactly 2 passes.
    if (weight < TaskDefinitionCheck::MIN_GROUP_WEIGHT) {
        return Field("Tasks", "the recipes' weights add up to less than 2, so an event box could draw nothing");
    }
    return {};
}

std::string EventFault(const EventSO& event, const TaskDefinitionFolders& recipes) {
    if (event.Name.empty()) {
        return Field("Name", "must not be empty");
    }
    if (event.GroupType != 2 && event.GroupType != 3) {
        return Field("GroupType", "must be 2 (HALLOWEEN) or 3 (WINTER), found " + std::to_string(event.GroupType));
    }
    std::string fault = DateFault(event);
    if (fault.empty()) {
        fault = PictureFault(event);
    }
    if (fault.empty()) {
        fault = RecipeFault(event, recipes);
    }
    return fault;
}

} // namespace

EventDefinitionCheck::EventDefinitionCheck(const std::vector<EventDefinitionFile>& events,
                                           const TaskDefinitionFolders& recipes) {
    std::set<int> ids;
    for (const EventDefinitionFile& entry : events) {
        // The insert fails for an id already seen, and the event's other fields are then not
        // checked.
        std::string fault = ids.insert(entry.record.id).second ? EventFault(entry.record, recipes)
                                                               : Field("id", "repeats an earlier event's id");
        if (!fault.empty()) {
            error_ = entry.file + ": " + fault;
            return;
        }
    }
}
