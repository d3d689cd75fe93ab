#pragma once

#include "frame/services/StoreBackend.h"

#include <unordered_map>

// Keeps committed values in memory: for tests, simulation and benchmarks. Several stores can be
// opened on one backend in turn, as on a device across launches.
class MemoryStoreBackend : public StoreBackend {
public:
    std::map<std::string, StoreValue> LoadAll() override { return committed(); }
    std::map<std::string, SaveBackup> LoadBackups() override { return backups_; }
    bool Commit(const StoreCommit& commit) override;

    // Every committed key and value, in key order (a copy, for comparing).
    std::map<std::string, StoreValue> committed() const;
    const std::map<std::string, SaveBackup>& backups() const { return backups_; }
    int commitCount() const { return commitCount_; }

private:
    // Hashed: every frame looks up each key it changed, and the saved keys share long starts
    // (task12...) that a tree would compare again at every level.
    std::unordered_map<std::string, StoreValue> committed_;
    std::map<std::string, SaveBackup> backups_;
    int commitCount_ = 0;
};
