// Task: the station's saved state. Every field of a station is saved under its own key, in the
// order of SavedFields; Restore reads them back through the range table below.

#include "recipes/Task.h"

#include "frame/core/Log.h"
#include "frame/core/FloatBits.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SavedRange.h"
#include "frame/store/SavedRangeCheck.h"
#include "frame/store/SavedReader.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Filler.h"
#include "recipes/TaskRules.h"

#include <algorithm>
#include <cstdint>

namespace {

const char* const SETTING_FLAGS[NUM_TASK_SETTINGS] = {"Ask", "Batch", "Tray"};

// Far above any level, batch or count a save of ours reaches, and far enough below the limits of
// an int that a step beyond it cannot overflow.
constexpr double MOST = 1e6;
// The highest price and upgrade values a save may hold (coins are floats, prices follow them).
constexpr double MOST_COINS = 1e30;
// The last moment a tick count can name: 9999-12-31 23:59:59.9999999.
constexpr double LAST_TICK = 3155378975999999999.0;

// Every per-recipe key with the values a sound save holds. Prices, speeds and qualities out of
// range are clamped to the nearest bound (not-a-number takes the recipe's own value); a boost end
// out of range is no boost.
constexpr std::array<SavedRange, 25> TASK_RANGES{{
    FlagRange("active"),
    FlagRange("purchased"),
    {"cost", 0, MOST_COINS},
    {"speed", 1, MOST},
    {"quality", 0, 100},
    {"speed_percentage", 0, 100},
    {"cost_percentage", 0, 100},
    {"quality_percentage", 0, 100},
    {"currentLevel", 1, MOST},
    {"currXP", 0, MOST},
    {"timebar", 0, 100},
    {"filler", 0, 100},
    {"lvlBar", 0, 100},
    {"upgradePoints", 0, MOST},
    FlagRange("TimerFilling"),
    {"currProgress", 0, MOST},
    {"MaxValues", 1, MOST},
    {"maxGiftLevel", 1, MOST},
    FlagRange("hasBoost"),
    {"BoostEndTime", 0, LAST_TICK, OutOfRange::Default},
    FlagRange("worker"),
    FlagRange("specialsetting"),
    FlagRange("distributorHired"),
    FlagRange("AnyMultiplierSet"),
    FlagRange("Minimized"),
}};

template <std::size_t N> consteval const SavedRange& R(const char (&field)[N]) { return RangeOf(TASK_RANGES, field); }

std::int32_t Flag(bool value) { return value ? 1 : 0; }

// The saved fields in the order a save writes them; the values of VisitSavedValues follow it.
const std::vector<std::string>& SavedFieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"active", "purchased", "cost", "speed", "quality", "speed_percentage",
                                         "cost_percentage", "quality_percentage", "currentLevel", "currXP",
                                         "timebar", "filler", "lvlBar", "upgradePoints", "TimerFilling",
                                         "currProgress", "MaxValues", "maxGiftLevel", "hasBoost", "BoostEndTime"};
        for (int slot = 0; slot < 3; ++slot) {
            list.push_back(StoreKey("worker", slot, "Unlocked"));
        }
        for (int k = 0; k < NUM_SPECIAL_QUALITIES; ++k) {
            for (const char* flag : SETTING_FLAGS) {
                list.push_back(StoreKey("specialsetting", k, flag));
            }
        }
        for (const char* field : {"distributorHired", "AnyMultiplierSet", "Minimized"}) {
            list.emplace_back(field);
        }
        return list;
    }();
    return names;
}

} // namespace

const SavedRange* Task::SavedRangeOf(std::string_view key) {
    // The book's prefixes for the three kinds of station.
    for (const std::string_view lead : {"task", "GiftTasks", "EventTasks"}) {
        if (const std::optional<std::string_view> field = AfterIndex(key, lead)) {
            return FieldRange(TASK_RANGES, *field);
        }
    }
    return nullptr;
}

void Task::SetSaveSlot(std::string prefix, int index) {
    savePrefix_ = std::move(prefix);
    saveIndex_ = index;
    savedSlots_.clear();
    ForgetSaved();
}

void Task::ForgetSaved() const {
    writtenFields_ = 0;
    timeBarKnown_ = false;
}

namespace {

// What a saved value is compared by: its bits (floats too, as the store compares them).
std::uint64_t BitsOf(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::uint64_t BitsOf(float value) { return FloatBits(value); }
std::uint64_t BitsOf(Tick value) { return static_cast<std::uint64_t>(value); }

StoreValue StoredForm(std::int32_t value) { return value; }
StoreValue StoredForm(float value) { return value; }
StoreValue StoredForm(Tick value) { return TicksToText(value); }

// A changed field to the store: numbers as they are, which the store writes in place. Kept out of
// line, so that the comparison of every field of a save stays in line.
[[gnu::noinline]] void Write(KeyValueStore& store, StoreSlot& slot, std::int32_t value) { store.SetValue(slot, value); }
[[gnu::noinline]] void Write(KeyValueStore& store, StoreSlot& slot, float value) { store.SetValue(slot, value); }
[[gnu::noinline]] void Write(KeyValueStore& store, StoreSlot& slot, Tick value) { store.SetValue(slot, StoredForm(value)); }

std::size_t TimeBarField() {
    static const std::size_t field = static_cast<std::size_t>(
        std::find(SavedFieldNames().begin(), SavedFieldNames().end(), "timebar") - SavedFieldNames().begin());
    return field;
}

} // namespace

std::vector<StoreSlot>& Task::SavedSlotsOf(const KeyValueStore& store) const {
    // Keys are built once; what each last wrote is forgotten when the store was emptied since.
    if (savedSlots_.empty()) {
        for (const std::string& field : SavedFieldNames()) {
            savedSlots_.emplace_back(KeyOf(field));
        }
        savedBits_.assign(savedSlots_.size(), 0);
    }
    if (savedGeneration_ != store.generation()) {
        savedGeneration_ = store.generation();
        ForgetSaved();
    }
    return savedSlots_;
}

std::string Task::KeyOf(std::string_view field) const { return StoreKey(savePrefix_, saveIndex_, field); }

void Task::OnApplicationFocus(bool focused) {
    if (!focused) {
        Save();
    }
}

void Task::Save() {
    // The book restores every station before any of them may save.
    if (book->Loaded()) {
        WriteSave();
    }
}

// Flattened, so that every field's comparison is made in line (the writes stay out of line).
[[gnu::flatten]] void Task::WriteSave() const {
    // A save runs whenever a bar completes: only the fields that changed since reach the store.
    KeyValueStore& store = services().store;
    std::vector<StoreSlot>& slots = SavedSlotsOf(store);
    if (writtenFields_ < slots.size()) {
        WriteEveryField(store, slots);
        return;
    }
    // Cursors of their own, which no write can reach, stay in registers across the writes.
    StoreSlot* slot = slots.data();
    std::uint64_t* last = savedBits_.data();
    VisitSavedValues([&store, &slot, &last](auto value) {
        const std::uint64_t bits = BitsOf(value);
        if (*last != bits) {
            *last = bits;
            Write(store, *slot, value);
        }
        ++slot;
        ++last;
    });
}

void Task::WriteEveryField(KeyValueStore& store, std::vector<StoreSlot>& slots) const {
    // Some field's last write is unknown (the first save, or the store was emptied since).
    std::size_t field = 0;
    VisitSavedValues([&](auto value) {
        savedBits_[field] = BitsOf(value);
        Write(store, slots[field], value);
        ++field;
    });
    writtenFields_ = std::max(writtenFields_, field);
}

void Task::SaveTimeBar() {
    KeyValueStore& store = services().store;
    std::vector<StoreSlot>& slots = SavedSlotsOf(store);
    const std::size_t field = TimeBarField();
    const float percentage = TimeBar->GetPercentage();
    const std::uint64_t bits = BitsOf(percentage);
    // A station that has not made a whole save since (one not bought saves two fields) still
    // knows its time bar once it has written it here.
    if ((field < writtenFields_ || timeBarKnown_) && savedBits_[field] == bits) {
        return;
    }
    savedBits_[field] = bits;
    timeBarKnown_ = true;
    store.SetValue(slots[field], percentage);
}

std::vector<std::pair<std::string, StoreValue>> Task::SavedFields() const {
    const std::vector<StoreSlot>& slots = SavedSlotsOf(services().store);
    std::vector<std::pair<std::string, StoreValue>> fields;
    VisitSavedValues([&](auto value) { fields.emplace_back(slots[fields.size()].key(), StoredForm(value)); });
    return fields;
}

template <class Put> void Task::VisitSavedValues(Put&& put) const {
    put(Flag(TaskCanvas->enabled()));
    put(Flag(Purchased));
    if (!Purchased) {
        return;
    }
    put(Cost);
    put(Speed);
    put(QualityValue);
    put(SpeedProgressPercentage);
    put(CostProgressPercentage);
    put(QualityProgressPercentage);
    put(std::int32_t{currentLevel});
    put(std::int32_t{currXP});
    put(TimeBar->GetPercentage());
    put(BatchBar->GetPercentage());
    put(LVLBar->GetPercentage());
    put(std::int32_t{upgradePoints});
    put(Flag(TimerFilling));
    put(std::int32_t{currProgress});
    put(std::int32_t{MaxValues});
    put(std::int32_t{maxGiftLevel});
    put(Flag(hasBoost));
    put(Tick{BoostEndTime});
    for (bool hired : WorkerHired) {
        put(Flag(hired));
    }
    for (TASK_SETTINGS chosen : taskSettings) {
        for (int setting = 0; setting < NUM_TASK_SETTINGS; ++setting) {
            put(Flag(chosen == setting));
        }
    }
    put(Flag(distributorHired));
    put(Flag(AnyMultiplierSet));
    put(Flag(minimized));
}

bool Task::SavedActive() const {
    return SavedReader(services().store, services().log).Flag(KeyOf("active"), R("active"));
}

bool Task::SavedPurchased() const {
    return SavedReader(services().store, services().log).Flag(KeyOf("purchased"), R("purchased"));
}

void Task::RestoreSpecialSettings() {
    const SavedReader saved(services().store, services().log);
    for (int k = 0; k < NUM_SPECIAL_QUALITIES; ++k) {
        // Read in this order, so that of two set flags the later one wins.
        for (int setting = 0; setting < NUM_TASK_SETTINGS; ++setting) {
            if (saved.Flag(KeyOf(StoreKey("specialsetting", k, SETTING_FLAGS[setting])), R("specialsetting"))) {
                taskSettings[static_cast<std::size_t>(k)] = static_cast<TASK_SETTINGS>(setting);
            }
        }
    }
}

void Task::Restore() {
    const SavedReader saved(services().store, services().log);
    const KeyValueStore& store = saved.store();
    Purchased = true;
    // Before this the station holds its recipe's own values: those replace a value that is no number.
    Cost = saved.Float(KeyOf("cost"), R("cost"), taskData->Cost);
    Speed = saved.Float(KeyOf("speed"), R("speed"), taskData->Speed);
    QualityValue = saved.Float(KeyOf("quality"), R("quality"), taskData->QualityValue);
    currentLevel = saved.Int(KeyOf("currentLevel"), R("currentLevel"), 1);
    currXP = saved.Int(KeyOf("currXP"), R("currXP"));
    SpeedProgressPercentage = saved.Float(KeyOf("speed_percentage"), R("speed_percentage"), 0);
    CostProgressPercentage = saved.Float(KeyOf("cost_percentage"), R("cost_percentage"), 0);
    QualityProgressPercentage = saved.Float(KeyOf("quality_percentage"), R("quality_percentage"), 0);
    upgradePoints = saved.Int(KeyOf("upgradePoints"), R("upgradePoints"));
    TimerFilling = saved.Flag(KeyOf("TimerFilling"), R("TimerFilling"));
    currProgress = saved.Int(KeyOf("currProgress"), R("currProgress"));
    // A batch size below 1 cannot come from a save of ours; it would divide by zero below.
    MaxValues = std::max(1, saved.Int(KeyOf("MaxValues"), R("MaxValues"), 1));
    if (store.HasKey(KeyOf("maxGiftLevel"))) {
        maxGiftLevel = saved.Int(KeyOf("maxGiftLevel"), R("maxGiftLevel"), 1);
    }

    const float timebar = saved.Float(KeyOf("timebar"), R("timebar"), 0);
    if (timebar < 100.0f && TimerFilling) {
        TimeBar->SetPercentage(timebar);
    } else {
        TimeBar->Clear();
    }
    TimeBar->IncrementFillPercentage = task_rules::TimeBarRate(Speed);
    BatchBar->SetPercentage(saved.Float(KeyOf("filler"), R("filler"), 0));
    BatchBar->IncrementFillPercentage = 1.0f / static_cast<float>(MaxValues);
    LVLBar->SetPercentage(saved.Float(KeyOf("lvlBar"), R("lvlBar"), 0));
    LVLBar->IncrementFillPercentage = task_rules::LevelBarRate(currentLevel, MaxValues);

    if (store.HasKey(KeyOf("hasBoost"))) {
        hasBoost = saved.Flag(KeyOf("hasBoost"), R("hasBoost"));
    }
    BoostEndTime = saved.Ticks(KeyOf("BoostEndTime"), R("BoostEndTime"), 0).value_or(0);
    InitFromSave = true;
    for (int slot = 0; slot < 3; ++slot) {
        if (saved.Flag(KeyOf(StoreKey("worker", slot, "Unlocked")), R("worker"))) {
            WorkerHired[static_cast<std::size_t>(slot)] = true;
        }
    }
    if (saved.Flag(KeyOf("distributorHired"), R("distributorHired"))) {
        distributorHired = true;
    }
    if (saved.Flag(KeyOf("AnyMultiplierSet"), R("AnyMultiplierSet"))) {
        AnyMultiplierSet = true;
    }
    if (saved.Flag(KeyOf("Minimized"), R("Minimized"))) {
        Minimize(true);
    }
    UpdateFromSave();
}
