#pragma once
// The saved state of the game: a flat map from text keys to one integer, float or text each.
//
// Reads and writes act on memory at once; Commit() hands the frame's changes to the backend in one
// transaction, so a crash loses at most the last frame and never half of one. Reading a key with
// another type than it was written with gives the default, as a missing key does.

#include "frame/services/StoreBackend.h"
#include "frame/core/Tick.h"
#include "frame/store/StoreSlot.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class Log;

class KeyValueStore {
public:
    KeyValueStore(StoreBackend& backend, const Log& log);

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Writes a value of whichever of the three types it holds, unless the key holds the very same
    // value already (floats compared by their bits): a save of a whole record then hands the
    // backend only what changed.
    void SetValue(const std::string& key, StoreValue value);
    // The same through a slot: after the first write the key is not looked up again (until
    // DeleteAll, which every slot notices).
    void SetValue(StoreSlot& slot, StoreValue value);
    // The same for a number: a key that holds a number of that type already takes it in place.
    void SetValue(StoreSlot& slot, std::int32_t value) { SetNumber(slot, value); }
    void SetValue(StoreSlot& slot, float value) { SetNumber(slot, value); }
    bool HasKey(const std::string& key) const;
    void DeleteAll();
    // Rises at every DeleteAll: whoever remembers what it wrote forgets it then.
    std::uint64_t generation() const { return generation_; }
    // Rises whenever the set of keys changes (a key added, or all deleted): whoever remembers
    // which keys exist looks again then.
    std::uint64_t keysVersion() const { return keysVersion_; }
    // Every value, as the game reads them now (a copy: taken for an export or a backup).
    std::map<std::string, StoreValue, std::less<>> values() const;
    // Every value as one save text (SaveText::Write), for a backup. A key's line is formatted
    // again only when its value or the set of keys changed since the last such text, so the
    // backup taken every minute of play costs little more than copying the text.
    std::string AsSaveText() const;
    // Puts `values` in place of the whole save: committed as one transaction, all or nothing.
    void ReplaceAll(const std::map<std::string, StoreValue, std::less<>>& values);

    // The copies of the save kept beside it, by slot (SaveBackups.h decides which are taken).
    const std::map<std::string, SaveBackup>& backups() const { return backups_; }
    // Keeps a backup in its slot, committed with this frame's changes.
    void KeepBackup(SaveBackup backup);

    // Flags are saved as 1 and 0 and read as true only when the value is exactly 1.
    bool GetFlag(const std::string& key) const { return GetInt(key) == 1; }
    void SetFlag(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

    // Ticks are saved as decimal text and parsed only when the key exists. Text that is not a tick
    // count is logged and treated as never set.
    std::optional<Tick> GetTicks(const std::string& key) const;
    void SetTicks(const std::string& key, Tick ticks) { SetString(key, TicksToText(ticks)); }

    // Makes this frame's changes durable; a frame without changes costs nothing.
    void Commit();
    bool HasPendingChanges() const { return deleteAllPending_ || !changed_.empty() || !pendingBackups_.empty(); }
    // Nothing waits to be committed, and the backend has every earlier commit.
    bool Settled() const { return !HasPendingChanges() && !backend_.Behind(); }

private:
    // A value and whether it waits for the next commit.
    struct Entry {
        StoreValue value;
        bool pending = false;
        // The entry's line of the last save text and the value it was written from.
        mutable std::string line;
        mutable std::optional<StoreValue> lineValue;
    };
    using Values = std::map<std::string, Entry, std::less<>>;

    template <class T> const T* Find(const std::string& key) const;
    using Place = Values::value_type;
    Place& PlaceOf(const std::string& key);
    void Write(Place& place, StoreValue value);
    void Write(const std::string& key, StoreValue value) { Write(PlaceOf(key), std::move(value)); }
    // Writes unless the place holds the very same value already.
    void Update(Place& place, StoreValue value);
    // The same for a place just found or made (made: written in any case).
    void Update(std::pair<Values::iterator, bool> placed, StoreValue value);
    static bool SameBits(const StoreValue& held, const StoreValue& value);
    void MarkPending(Place& place) {
        if (!place.second.pending) {
            place.second.pending = true;
            changed_.push_back(&place);
        }
    }
    template <class Number> void SetNumber(StoreSlot& slot, Number value) {
        if (slot.entry_ && slot.generation_ == generation_) {
            Place& place = *static_cast<Place*>(slot.entry_);
            if (Number* held = std::get_if<Number>(&place.second.value)) {
                // Compared by bits, as SameBits compares: a float's -0 and its NaNs are written.
                if (std::memcmp(held, &value, sizeof(Number)) != 0) {
                    *held = value;
                    MarkPending(place);
                }
                return;
            }
        }
        SetValue(slot, StoreValue{value});
    }

    StoreBackend& backend_;
    const Log& log_;
    Values values_;
    // The entries written since the last commit, each once, in the order first written.
    std::vector<Place*> changed_;
    // What the backend is handed of them, filled for each commit and emptied after it: its room
    // stays, so a frame's commit allocates nothing.
    std::vector<StoreWrite> writes_;
    bool deleteAllPending_ = false;
    std::uint64_t generation_ = 1;
    std::uint64_t keysVersion_ = 1;
    // The keys the saved lines were written with: each line holds what it shares with the key before.
    mutable std::uint64_t linesKeysVersion_ = 0;
    std::map<std::string, SaveBackup> backups_;
    std::map<std::string, SaveBackup> pendingBackups_;
};
