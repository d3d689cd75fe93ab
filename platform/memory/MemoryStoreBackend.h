#pragma once

#include "frame/services/StoreBackend.h"

// Keeps committed values in memory: for tests, simulation and benchmarks. Several stores can be
// opened on one backend in turn, as on a device across launches.
class MemoryStoreBackend : public StoreBackend {
public:
    std::map<std::string, StoreValue> LoadAll() override { return committed_; }
    std::map<std::string, SaveBackup> LoadBackups() override { return backups_; }
    bool Commit(const StoreCommit& commit) override;

    const std::map<std::string, StoreValue>& committed() const { return committed_; }
    const std::map<std::string, SaveBackup>& backups() const { return backups_; }
    int commitCount() const { return commitCount_; }

private:
    std::map<std::string, StoreValue> committed_;
    std::map<std::string, SaveBackup> backups_;
    int commitCount_ = 0;
};
