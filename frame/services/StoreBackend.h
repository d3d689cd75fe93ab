#pragma once
// Where the key-value store keeps its values durably: SQLite natively, IndexedDB in the browser,
// a plain map in tests.

#include "frame/core/Tick.h"
#include "frame/store/StoreValue.h"

#include <map>
#include <optional>
#include <span>
#include <string>

// A copy of the whole save kept beside it (SaveBackups.h): its slot, when it was taken (local
// ticks) and the save as one text (SaveText.h).
struct SaveBackup {
    std::string slot;
    Tick takenAt = 0;
    std::string text;

    bool operator==(const SaveBackup&) const = default;
};

// A key's new value, read where the store holds it: valid only during the Commit call that is
// handed it, so a backend copies whatever it keeps.
struct StoreWrite {
    const std::string& key;
    const StoreValue& value;
};

// The changes of one frame, applied all or nothing.
struct StoreCommit {
    // Every saved value is dropped first; the backups stay.
    bool deleteAll = false;
    // Each changed key once, in no particular order.
    std::span<const StoreWrite> written;
    // Backups taken or moved in this frame, by slot, each replacing what its slot held.
    std::map<std::string, SaveBackup> backups;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Every key and value kept so far; called once, before the game reads anything.
    virtual std::map<std::string, StoreValue> LoadAll() = 0;
    // Every backup kept, by slot; called once, after LoadAll.
    virtual std::map<std::string, SaveBackup> LoadBackups() = 0;

    // Applies one frame's changes in one transaction. A crash during the call leaves either all of
    // them or none. Returns false (after logging why) when they could not be kept.
    virtual bool Commit(const StoreCommit& commit) = 0;
    // True while what is kept lags what Commit was given (a transaction lost after Commit returned):
    // the store then commits a frame without changes too, so the catch-up never waits for a write
    // that may not come before the page closes.
    virtual bool Behind() const { return false; }
};
