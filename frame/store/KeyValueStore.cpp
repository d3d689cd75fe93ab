/*
 * Holds every saved value in an ordered map in memory and passes on to the backend what was
 * written. The constructor fills the map; setters then change entries there and queue each written
 * entry once, by its address, until Commit builds one transaction from the queue. Those addresses,
 * which slots remember too, stay good while entries are only added, since std::map never moves its
 * nodes. DeleteAll ends them, so it empties the queue and raises the generation. Save texts come
 * from the same entries, each keeping its last formatted line beside its value.
 */
#include "frame/store/KeyValueStore.h"

#include "frame/core/Log.h"
#include "frame/store/SaveText.h"

#include <cstring>

KeyValueStore::KeyValueStore(StoreBackend& backend, const Log& log) : backend_(backend), log_(log) {
    for (auto& [key, value] : backend_.LoadAll()) {
        // Loaded entries start as not pending: the backend already has them, so the first commit
        // does not send them back.
        values_.emplace(key, Entry{std::move(value), false, {}, std::nullopt});
    }
    backups_ = backend_.LoadBackups();
}

// A plain float == would take 0 and -0 for the same and drop that write, and would find a NaN
// different from itself and write it at every save. Values of two different types reach the
// variant's ==, which is false for them.
bool KeyValueStore::SameBits(const StoreValue& held, const StoreValue& value) {
    const auto* heldFloat = std::get_if<float>(&held);
    const auto* valueFloat = std::get_if<float>(&value);
    if (heldFloat && valueFloat) {
        return std::memcmp(heldFloat, valueFloat, sizeof(float)) == 0;
    }
    return held == value;
}

template <class T> const T* KeyValueStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

KeyValueStore::Place& KeyValueStore::PlaceOf(const std::string& key) {
    const auto [it, created] = values_.try_emplace(key);
    if (created) {
        ++keysVersion_;
    }
    return *it;
}

void KeyValueStore::Write(Place& place, StoreValue value) {
    place.second.value = std::move(value);
    MarkPending(place);
}

void KeyValueStore::Update(Place& place, StoreValue value) {
    if (SameBits(place.second.value, value)) {
        return;
    }
    Write(place, std::move(value));
}

void KeyValueStore::Update(std::pair<Values::iterator, bool> placed, StoreValue value) {
    // A new entry holds no value yet: its first write always counts.
    if (placed.second) {
        ++keysVersion_;
        Write(*placed.first, std::move(value));
    } else {
        Update(*placed.first, std::move(value));
    }
}

void KeyValueStore::SetValue(const std::string& key, StoreValue value) { Update(values_.try_emplace(key), std::move(value)); }

void KeyValueStore::SetValue(StoreSlot& slot, StoreValue value) {
    // Both tests are needed: the pointer is null before the slot's first write, and after a
    // DeleteAll it still points at a destroyed entry, which only the generation reveals.
    if (slot.entry_ && slot.generation_ == generation_) {
        Update(*static_cast<Place*>(slot.entry_), std::move(value));
        return;
    }
    const auto placed = values_.try_emplace(slot.key_);
    slot.entry_ = &*placed.first;
    slot.generation_ = generation_;
    Update(placed, std::move(value));
}

// These three write without comparing, so setting an equal value still queues the key for the next
// commit.
void KeyValueStore::SetInt(const std::string& key, std::int32_t value) { Write(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

void KeyValueStore::DeleteAll() {
    values_.clear();
    // The queue points into the entries just destroyed, so it must be emptied with them. Pending
    // backups stay queued.
    changed_.clear();
    deleteAllPending_ = true;
    ++generation_;
    ++keysVersion_;
}

std::map<std::string, StoreValue, std::less<>> KeyValueStore::values() const {
    std::map<std::string, StoreValue, std::less<>> values;
    for (const auto& [key, entry] : values_) {
        values.emplace_hint(values.end(), key, entry.value);
    }
    return values;
}

std::string KeyValueStore::AsSaveText() const {
    const bool keysChanged = linesKeysVersion_ != keysVersion_;
    linesKeysVersion_ = keysVersion_;
    std::string body;
    const std::string* previous = nullptr;
    for (const auto& [key, entry] : values_) {
        // A line depends on the key before it as well as on its own value. With "ab" and "abcd"
        // held, adding "abc" changes the shared count in the line of "abcd" from 2 to 3 though its
        // value is the same, so a new key set formats every line again.
        if (keysChanged || !entry.lineValue || !SameBits(*entry.lineValue, entry.value)) {
            entry.line.clear();
            SaveText::AppendLine(entry.line, previous, key, entry.value);
            entry.lineValue = entry.value;
        }
        body += entry.line;
        previous = &key;
    }
    return SaveText::Framed(values_.size(), body);
}

void KeyValueStore::ReplaceAll(const std::map<std::string, StoreValue, std::less<>>& values) {
    // The commit drops the old values before it writes, so the flag set here and the entries
    // written below go out together.
    DeleteAll();
    for (const auto& [key, value] : values) {
        Write(key, value);
    }
}

void KeyValueStore::KeepBackup(SaveBackup backup) {
    pendingBackups_.insert_or_assign(backup.slot, backup);
    backups_.insert_or_assign(backup.slot, std::move(backup));
}

std::optional<Tick> KeyValueStore::GetTicks(const std::string& key) const {
    if (!HasKey(key)) {
        return std::nullopt;
    }
    auto ticks = TicksFromText(GetString(key));
    if (!ticks) {
        log_.Warning("Saved time under \"" + key + "\" is not a tick count; treating it as never set");
    }
    return ticks;
}

void KeyValueStore::Commit() {
    if (!HasPendingChanges() && !backend_.Behind()) {
        return;
    }
    StoreCommit commit;
    commit.deleteAll = deleteAllPending_;
    // The backups' texts are moved over rather than copied, and moved back should the commit fail.
    commit.backups.swap(pendingBackups_);
    // The backend reads the keys and values where they are held: nothing is copied per frame.
    for (const Place* place : changed_) {
        writes_.push_back({place->first, place->second.value});
    }
    commit.written = writes_;
    const bool kept = backend_.Commit(commit);
    // Emptied after a failure too: the retry fills it again from changed_, and leftovers would
    // hand over keys twice or refer to entries deleted since.
    writes_.clear();
    // A failed commit keeps the changes pending, so the next frame tries them again.
    if (!kept) {
        pendingBackups_.swap(commit.backups);
        return;
    }
    // Flags and queue are reset together: an entry left flagged but no longer queued would never
    // be queued again by a later write.
    for (Place* place : changed_) {
        place->second.pending = false;
    }
    changed_.clear();
    deleteAllPending_ = false;
}
