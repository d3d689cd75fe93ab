/*
 * Applies each commit to maps held in memory and counts it.
 */
#include "platform/memory/MemoryStoreBackend.h"

bool MemoryStoreBackend::Commit(const StoreCommit& commit) {
    // Clearing comes first so that values written in the same commit survive; backups are not
    // cleared.
    if (commit.deleteAll) {
        committed_.clear();
    }
    for (const auto& [key, value] : commit.written) {
        committed_.insert_or_assign(key, value);
    }
    for (const auto& [slot, backup] : commit.backups) {
        backups_.insert_or_assign(slot, backup);
    }
    ++commitCount_;
    return true;
}

std::map<std::string, StoreValue> MemoryStoreBackend::committed() const {
    return {committed_.begin(), committed_.end()};
}
