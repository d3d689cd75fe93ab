#pragma once
// Where the key-value store keeps its values durably: SQLite natively, IndexedDB in the browser,
// a plain map in tests.

#include "frame/store/StoreValue.h"

#include <map>
#include <optional>
#include <string>

// The changes of one frame, applied all or nothing.
struct StoreCommit {
    // Everything saved before is dropped first.
    bool deleteAll = false;
    std::map<std::string, StoreValue> written;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Every key and value kept so far; called once, before the game reads anything.
    virtual std::map<std::string, StoreValue> LoadAll() = 0;

    // Applies one frame's changes in one transaction. A crash during the call leaves either all of
    // them or none. Returns false (after logging why) when they could not be kept.
    virtual bool Commit(const StoreCommit& commit) = 0;
};
