#include "platform/native/SqliteStoreBackend.h"

#include "frame/core/Log.h"

#include <sqlite3.h>

namespace {

// Values keep their SQLite storage class: INTEGER for ints, REAL for floats, TEXT for texts.
void Bind(sqlite3_stmt* statement, int index, const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *f);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

std::optional<StoreValue> Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return StoreValue(static_cast<std::int32_t>(sqlite3_column_int(statement, index)));
    case SQLITE_FLOAT:
        return StoreValue(static_cast<float>(sqlite3_column_double(statement, index)));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return StoreValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index))));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

SqliteStoreBackend::SqliteStoreBackend(const std::string& path, const Log& log) : log_(log) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        Fail("cannot open the save file " + path);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // WAL with NORMAL sync survives a crash of the game with every committed frame intact.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
              "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;")) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteStoreBackend::~SqliteStoreBackend() { sqlite3_close(db_); }

void SqliteStoreBackend::Fail(const std::string& what) {
    log_.Error("Save store: " + what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string()));
}

bool SqliteStoreBackend::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(std::string("statement failed (") + sql + ")");
        return false;
    }
    return true;
}

std::map<std::string, StoreValue> SqliteStoreBackend::LoadAll() {
    std::map<std::string, StoreValue> values;
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &statement, nullptr) != SQLITE_OK) {
        return values;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (auto value = Column(statement, 1); key && value) {
            values.emplace(key, std::move(*value));
        }
    }
    sqlite3_finalize(statement);
    return values;
}

bool SqliteStoreBackend::WriteAll(const StoreCommit& commit) {
    if (commit.deleteAll && !Exec("DELETE FROM kv")) {
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &statement,
                           nullptr) != SQLITE_OK) {
        Fail("cannot prepare the write");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : commit.written) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Bind(statement, 2, value);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Fail("cannot write " + key);
            ok = false;
            break;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return ok;
}

bool SqliteStoreBackend::Commit(const StoreCommit& commit) {
    if (!db_) {
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!WriteAll(commit)) {
        Exec("ROLLBACK");
        return false;
    }
    return Exec("COMMIT");
}
