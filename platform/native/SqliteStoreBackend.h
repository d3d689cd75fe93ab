#pragma once

#include "frame/services/StoreBackend.h"

#include <string>

struct sqlite3;
class Log;

// The store kept in a SQLite file in WAL mode; each frame's changes are one transaction.
class SqliteStoreBackend : public StoreBackend {
public:
    // Opens (or creates) the file. A file that cannot be opened is logged and the game runs on an
    // empty store that keeps nothing.
    SqliteStoreBackend(const std::string& path, const Log& log);
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    bool isOpen() const { return db_ != nullptr; }

    std::map<std::string, StoreValue> LoadAll() override;
    bool Commit(const StoreCommit& commit) override;

private:
    bool Exec(const char* sql);
    bool WriteAll(const StoreCommit& commit);
    void Fail(const std::string& what);

    sqlite3* db_ = nullptr;
    const Log& log_;
};
