#pragma once
// The saved state of the game: a flat map from text keys to one integer, float or text each.
//
// Reads and writes act on memory at once; Commit() hands the frame's changes to the backend in one
// transaction, so a crash loses at most the last frame and never half of one. Reading a key with
// another type than it was written with gives the default, as a missing key does.

#include "frame/services/StoreBackend.h"
#include "frame/core/Tick.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
    bool HasKey(const std::string& key) const;
    void DeleteAll();
    // Every value, as the game reads them now.
    const std::map<std::string, StoreValue, std::less<>>& values() const { return values_; }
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
    bool HasPendingChanges() const {
        return pending_.deleteAll || !pending_.written.empty() || !pending_.backups.empty();
    }

private:
    template <class T> const T* Find(const std::string& key) const;
    void Write(const std::string& key, StoreValue value);

    StoreBackend& backend_;
    const Log& log_;
    std::map<std::string, StoreValue, std::less<>> values_;
    std::map<std::string, SaveBackup> backups_;
    StoreCommit pending_;
};
