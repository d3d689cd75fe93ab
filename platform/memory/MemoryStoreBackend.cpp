#include "platform/memory/MemoryStoreBackend.h"

bool MemoryStoreBackend::Commit(const StoreCommit& commit) {
    if (commit.deleteAll) {
        committed_.clear();
    }
    for (const auto& [key, value] : commit.written) {
        committed_.insert_or_assign(key, value);
    }
    ++commitCount_;
    return true;
}
