#pragma once

#include "frame/services/StoreBackend.h"

#include <vector>

class Log;

// The browser's save: one IndexedDB object store, driven by the page's script (web/store.js).
//
// The script reads every record before the game starts, so LoadAll hands them over at once and
// reads stay synchronous. Each Commit is issued as one read-write transaction (cleared first for
// deleteAll); IndexedDB applies a transaction whole or not at all, so a killed browser keeps whole
// frames only. A transaction finishes after Commit has returned: when the script reports one as
// lost, the next Commit rewrites the whole save in one transaction, so the database never stays
// short of a frame that the game was told is kept. Values equal to what the database already
// holds are not written again. Backups go into a second object store in the same transactions.
class IndexedDbStoreBackend : public StoreBackend {
public:
    explicit IndexedDbStoreBackend(const Log& log) : log_(log) {}

    // Takes the records the script loaded; records of an unknown kind are skipped with one warning.
    std::map<std::string, StoreValue> LoadAll() override;
    std::map<std::string, SaveBackup> LoadBackups() override;
    // False (logged once per run of failures) when no transaction could be issued, as while the
    // database is not open: the store keeps the changes pending and offers them again next frame.
    bool Commit(const StoreCommit& commit) override;
    bool Behind() const override;

private:
    using Entry = std::pair<const std::string, StoreValue>;

    // Stages the changed values (or the whole save when the database is behind) and issues them.
    bool Issue(const StoreCommit& commit);
    // Applies the commit to what is kept; returns the entries whose value it changed.
    std::vector<const Entry*> Keep(const StoreCommit& commit);
    static void Stage(const Entry& entry);

    const Log& log_;
    // What the database holds once every issued transaction has completed.
    std::map<std::string, StoreValue> kept_;
    // A transaction could not be issued after `kept_` took its values.
    bool behind_ = false;
    bool failing_ = false;
};
