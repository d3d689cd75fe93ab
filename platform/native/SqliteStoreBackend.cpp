/*
 * Loads the store into maps and writes each commit as one transaction, while keeping a second file
 * to fall back on. The constructor opens and checks the file, LoadAll reads it and then copies it,
 * and Commit writes to it and renews the copy at intervals. Damage found by the check or by a
 * failed read leads to Recover, which changes the files and opens again. All of them share db_:
 * while it is null the loads return empty maps and Commit returns false.
 */
#include "platform/native/SqliteStoreBackend.h"

#include "frame/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the text need not outlive this call.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Values keep their SQLite storage class: INTEGER for ints, REAL for floats, TEXT for texts.
void Bind(sqlite3_stmt* statement, int index, const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *f);
    } else {
        BindText(statement, index, std::get<std::string>(value));
    }
}

// Goes by the storage class of the value itself. The value column is declared without a type, so
// SQLite converts nothing on writing: a float of 2.0 is stored as REAL and comes back as a float.
// NULL and blobs give nothing, and ReadAll leaves such rows out.
std::optional<StoreValue> Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return StoreValue(static_cast<std::int32_t>(sqlite3_column_int(statement, index)));
    case SQLITE_FLOAT:
        return StoreValue(static_cast<float>(sqlite3_column_double(statement, index)));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        // The length is asked for after the text, the order SQLite recommends, and keeps zero
        // bytes inside the text.
        return StoreValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index))));
    }
    default:
        return std::nullopt;
    }
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

SqliteStoreBackend::SqliteStoreBackend(const std::string& path, const Log& log) : path_(path), log_(log) {
    if (Open() == Opening::Damaged) {
        Recover("it failed its check at open");
    }
}

SqliteStoreBackend::~SqliteStoreBackend() { Close(); }

SqliteStoreBackend::Opening SqliteStoreBackend::Open() {
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        // SQLite normally gives a handle even when opening fails, so the reason is read from it
        // before Close frees it.
        Fail("cannot open the save file " + path_);
        Close();
        return Opening::Failed;
    }
    // Checked before anything is written to it.
    if (!PassesQuickCheck()) {
        Close();
        return Opening::Damaged;
    }
    // WAL with NORMAL sync survives a crash of the game with every committed frame intact.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
              "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
              "CREATE TABLE IF NOT EXISTS backups (slot TEXT PRIMARY KEY NOT NULL, takenAt TEXT, save TEXT);")) {
        Close();
        return Opening::Failed;
    }
    return Opening::Opened;
}

void SqliteStoreBackend::Close() {
    // A null handle is accepted, so Close may run twice, as when Recover follows a failed check.
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStoreBackend::Fail(const std::string& what) {
    // After Close there is no handle to ask, so the line goes out without SQLite's own reason.
    log_.Error("Save store: " + what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string()));
}

bool SqliteStoreBackend::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(std::string("statement failed (") + sql + ")");
        return false;
    }
    return true;
}

bool SqliteStoreBackend::PassesQuickCheck() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    // An intact file gives a single row, "ok"; a damaged one gives descriptions of its problems or
    // fails at the step. The column is read only once there is a row.
    const bool ok = sqlite3_step(statement) == SQLITE_ROW &&
                    std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    return ok;
}

std::optional<std::map<std::string, StoreValue>> SqliteStoreBackend::ReadAll() {
    std::map<std::string, StoreValue> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &statement, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (auto value = Column(statement, 1); key && value) {
            values.emplace(key, std::move(*value));
        }
    }
    // Finalized on success and failure alike: with a statement left open, sqlite3_close would
    // refuse and the file would stay in use while Recover moves it.
    sqlite3_finalize(statement);
    // The loop also ends on an error, and a partial map must not be taken for the whole save.
    if (step != SQLITE_DONE) {
        return std::nullopt;
    }
    return values;
}

std::map<std::string, StoreValue> SqliteStoreBackend::LoadAll() {
    if (!db_) {
        return {};
    }
    std::optional<std::map<std::string, StoreValue>> values = ReadAll();
    if (!values) {
        Recover("a read failed while loading it");
        // Recover can leave the store closed, hence the check. A newly created file reads as an
        // empty map, not as a failure.
        values = db_ ? ReadAll() : std::nullopt;
    }
    if (!values) {
        Fail("the last good copy cannot be read either");
        // With db_ null, later commits are refused instead of going into a file that cannot be
        // read.
        Close();
        return {};
    }
    // Every row has been read by now, so a file that fails to load does not replace the good copy
    // here.
    BackUp();
    return std::move(*values);
}

std::map<std::string, SaveBackup> SqliteStoreBackend::LoadBackups() {
    std::map<std::string, SaveBackup> backups;
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT slot, takenAt, save FROM backups", -1, &statement, nullptr) != SQLITE_OK) {
        return backups;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* slot = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* takenAt = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const auto* save = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        const std::optional<Tick> ticks = takenAt ? TicksFromText(takenAt) : std::nullopt;
        if (slot && ticks && save) {
            backups.insert_or_assign(slot, SaveBackup{slot, *ticks, save});
        }
    }
    sqlite3_finalize(statement);
    return backups;
}

void SqliteStoreBackend::Recover(const std::string& why) {
    log_.Error("Save store: the save file " + path_ + " is damaged (" + why + ")");
    Close();
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path aside = path_ + ".damaged";
    // Takes the first free name: with ".damaged" and ".damaged.2" present, the loop settles on
    // ".damaged.3".
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = path_ + ".damaged." + std::to_string(n);
    }
    // SQLite finds a journal by its file's name, so "x-wal" becomes "x.damaged-wal". It can hold
    // commits the main file lacks, and it must not end up beside the restored copy.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, error)) {
            fs::rename(path_ + suffix, aside.string() + suffix, error);
        }
    }
    if (error) {
        // Left where it is, the damaged file would be written over: keep nothing instead.
        log_.Error("Save store: cannot move the damaged file aside: " + error.message());
        notice_ = "Your saved game is damaged and could not be set aside. This session will not be saved.";
        return;
    }
    // Copied, not moved, so the good copy remains. When there is none, the copy fails and Open
    // creates a new file.
    const bool restored = fs::copy_file(path_ + ".good", path_, error);
    notice_ = restored ? "Your saved game was damaged. The game went back to your last good copy; "
                         "the damaged file was kept as " + aside.filename().string() + "."
                       : "Your saved game was damaged and no good copy was found. A new game starts; "
                         "the damaged file was kept as " + aside.filename().string() + ".";
    log_.Error("Save store: " + notice_);
    // Open logs its own failures, so only damage is reported here. Recover does not call itself,
    // so two damaged files cannot make it loop.
    if (Open() == Opening::Damaged) {
        Fail("the last good copy is damaged too");
    }
}

void SqliteStoreBackend::BackUp() {
    // Reset before the attempt, so a failed copy is tried again after kBackupInterval commits, not
    // at the very next one.
    commitsSinceBackup_ = 0;
    const std::string fresh = path_ + ".good.new";
    sqlite3* copy = nullptr;
    // The copy is written once, beside the old one, and synced once before it is renamed over
    // it: no journal of its own is needed.
    bool done = sqlite3_open(fresh.c_str(), &copy) == SQLITE_OK &&
                sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr) ==
                    SQLITE_OK;
    if (done) {
        // Reads through db_, so commits still in the WAL are included; copying the main file alone
        // could miss them.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        done = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // The finish call frees the backup object and must run even after a failed step, so it
        // stands before the && that could skip it.
        done = sqlite3_backup_finish(backup) == SQLITE_OK && done;
    }
    sqlite3_close(copy);
    done = done && SyncFile(fresh);
    std::error_code error;
    if (done) {
        // The rename replaces the old copy in one step, so a crash leaves either the old one or
        // the new one under that name.
        std::filesystem::rename(fresh, path_ + ".good", error);
    }
    if (!done || error) {
        std::filesystem::remove(fresh, error);
        log_.Warning("Save store: cannot refresh the good copy of " + path_);
    }
}

template <class Entries, class Bind>
bool SqliteStoreBackend::WriteEach(const char* sql, const Entries& entries, Bind bind) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail(std::string("cannot prepare the write (") + sql + ")");
        return false;
    }
    bool ok = true;
    for (const auto& [name, value] : entries) {
        bind(statement, name, value);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Fail("cannot write " + name);
            // Rows already written stay in the open transaction until Commit rolls it back.
            ok = false;
            break;
        }
        // A statement must be reset before it takes new bindings. Old bindings survive the reset,
        // so `bind` has to set every parameter, as both callers do.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return ok;
}

bool SqliteStoreBackend::WriteAll(const StoreCommit& commit) {
    // Deleting comes first, so a commit with deleteAll and one written key leaves just that key in
    // kv. The backups table is not cleared.
    if (commit.deleteAll && !Exec("DELETE FROM kv")) {
        return false;
    }
    const auto value = [](sqlite3_stmt* statement, const std::string& key, const StoreValue& stored) {
        BindText(statement, 1, key);
        Bind(statement, 2, stored);
    };
    const auto backup = [](sqlite3_stmt* statement, const std::string& slot, const SaveBackup& kept) {
        BindText(statement, 1, slot);
        BindText(statement, 2, TicksToText(kept.takenAt));
        BindText(statement, 3, kept.text);
    };
    return WriteEach("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", commit.written, value) &&
           WriteEach("INSERT OR REPLACE INTO backups (slot, takenAt, save) VALUES (?1, ?2, ?3)", commit.backups, backup);
}

bool SqliteStoreBackend::Commit(const StoreCommit& commit) {
    if (!db_) {
        return false;
    }
    // IMMEDIATE takes the write lock at once, so a clash with another writer shows here, before
    // anything has changed.
    if (!Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!WriteAll(commit)) {
        Exec("ROLLBACK");
        return false;
    }
    if (!Exec("COMMIT")) {
        return false;
    }
    // Only commits that went through are counted: the 499th since the last copy passes, the 500th
    // makes a new one. A failed copy does not change the result, as the data is already committed.
    if (++commitsSinceBackup_ >= kBackupInterval) {
        BackUp();
    }
    return true;
}
