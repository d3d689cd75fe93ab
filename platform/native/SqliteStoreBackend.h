#pragma once

#include "frame/services/StoreBackend.h"

#include <string>

struct sqlite3;
class Log;

// The store kept in a SQLite file in WAL mode; each frame's changes are one transaction. The
// save's backups are a second table of the same file, written in the same transactions.
//
// A damaged file is never written over. At open the file gets a quick check, and a read error
// while loading counts the same: the damaged file (with its journal) is moved aside to
// "<path>.damaged" (".damaged.2", ... when that exists), the last good copy "<path>.good" takes
// its place if there is one, else the game starts afresh, and Notice() tells the player in plain
// words. The good copy is taken after every load that went through and again every
// kBackupInterval commits, written beside and renamed over the old one.
class SqliteStoreBackend : public StoreBackend {
public:
    static constexpr int kBackupInterval = 500;

    // Opens (or creates) the file. A file that cannot be opened is logged and the game runs on an
    // empty store that keeps nothing.
    SqliteStoreBackend(const std::string& path, const Log& log);
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    bool isOpen() const { return db_ != nullptr; }

    std::map<std::string, StoreValue> LoadAll() override;
    // The backups table; rows that are not whole backups are skipped.
    std::map<std::string, SaveBackup> LoadBackups() override;
    bool Commit(const StoreCommit& commit) override;
    // For the player, when the save was found damaged; empty otherwise.
    const std::string& Notice() const { return notice_; }

private:
    enum class Opening { Opened, Failed, Damaged };
    Opening Open();
    void Close();
    bool Exec(const char* sql);
    bool WriteAll(const StoreCommit& commit);
    // Runs the insert once per entry, bound by `bind`; false (logged) at the first that fails.
    template <class Entries, class Bind> bool WriteEach(const char* sql, const Entries& entries, Bind bind);
    void Fail(const std::string& what);
    bool PassesQuickCheck();
    // Reads every row; nothing when a read fails part-way.
    std::optional<std::map<std::string, StoreValue>> ReadAll();
    // Moves the damaged file aside and opens the good copy (or a new file) in its place.
    void Recover(const std::string& why);
    void BackUp();

    std::string path_;
    sqlite3* db_ = nullptr;
    const Log& log_;
    std::string notice_;
    int commitsSinceBackup_ = 0;
};
