/*
 * Copies the records that the page's script has loaded into maps, and later turns each commit into
 * staged puts closed by one commit call. The two halves meet in kept_: LoadAll fills it, Keep
 * merges every issued commit into it and picks out what differs, and Issue stages either those
 * differences or, when the database has fallen behind, the whole of kept_. LoadAll therefore
 * belongs before the first Commit. Each load ends by releasing the script's copy.
 */
#include "platform/web/IndexedDbStoreBackend.h"

#include "frame/core/Log.h"

#include <emscripten.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Record kinds shared with web/store.js.
constexpr int KIND_INT = 0;
constexpr int KIND_FLOAT = 1;
constexpr int KIND_TEXT = 2;

} // namespace

// The loaded records, read one by one; `part` 0 is the key, 1 the text value. A string call copies
// at most `capacity` bytes (with the terminator) and returns the UTF-8 length it needs.
EM_JS(int, crumb_saved_count, (), { return Module["crumb"]["store"]["loadedCount"](); });
EM_JS(int, crumb_saved_kind, (int index), { return Module["crumb"]["store"]["loadedKind"](index); });
EM_JS(double, crumb_saved_number, (int index), { return Module["crumb"]["store"]["loadedNumber"](index); });
EM_JS(int, crumb_saved_string, (int index, int part, char* buffer, int capacity), {
    const text = Module["crumb"]["store"]["loadedString"](index, part);
    if (capacity > 0) {
        stringToUTF8(text, buffer, capacity);
    }
    return lengthBytesUTF8(text);
});
EM_JS(void, crumb_saved_release, (), { Module["crumb"]["store"]["releaseLoaded"](); });

EM_JS(int, crumb_backup_count, (), { return Module["crumb"]["store"]["loadedBackupCount"](); });
EM_JS(int, crumb_backup_string, (int index, int part, char* buffer, int capacity), {
    const text = Module["crumb"]["store"]["loadedBackup"](index, part);
    if (capacity > 0) {
        stringToUTF8(text, buffer, capacity);
    }
    return lengthBytesUTF8(text);
});
EM_JS(void, crumb_backup_release, (), { Module["crumb"]["store"]["releaseBackups"](); });
EM_JS(void, crumb_backup_put, (const char* slot, const char* takenAt, const char* text), {
    Module["crumb"]["store"]["putBackup"](UTF8ToString(slot), UTF8ToString(takenAt), UTF8ToString(text));
});

EM_JS(int, crumb_store_ready, (), { return Module["crumb"]["store"]["ready"]() ? 1 : 0; });
EM_JS(int, crumb_store_take_lost, (), { return Module["crumb"]["store"]["takeLost"]() ? 1 : 0; });
// Answers 0 when the page has no store object at all, a case the other store calls do not check
// for.
EM_JS(int, crumb_store_lost, (), {
    const store = Module["crumb"]["store"];
    return store && store["lost"] ? 1 : 0;
});
// The text pointer is read only for kind 2, so the numeric kinds may pass null.
EM_JS(void, crumb_store_put, (const char* key, int kind, double number, const char* text), {
    Module["crumb"]["store"]["put"](UTF8ToString(key), kind, number, kind === 2 ? UTF8ToString(text) : null);
});
EM_JS(int, crumb_store_commit, (int deleteAll), { return Module["crumb"]["store"]["commit"](deleteAll !== 0) ? 1 : 0; });

namespace {

// A string of the loaded records through one of the calls above.
std::string Loaded(int (*read)(int, int, char*, int), int index, int part) {
    // Measures first, then copies. The capacity is one more than the size because stringToUTF8
    // counts the terminator; with the size alone the last character would be cut off.
    std::string text(static_cast<std::size_t>(read(index, part, nullptr, 0)), '\0');
    read(index, part, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

std::string SavedString(int index, int part) { return Loaded(crumb_saved_string, index, part); }

} // namespace

std::map<std::string, StoreValue> IndexedDbStoreBackend::LoadAll() {
    std::map<std::string, StoreValue> loaded;
    int skipped = 0;
    const int count = crumb_saved_count();
    for (int i = 0; i < count; ++i) {
        std::string key = SavedString(i, 0);
        switch (crumb_saved_kind(i)) {
        case KIND_INT:
            // The number crosses from the page as a double, which holds every 32-bit integer
            // exactly.
            loaded.emplace(std::move(key), static_cast<std::int32_t>(crumb_saved_number(i)));
            break;
        case KIND_FLOAT:
            loaded.emplace(std::move(key), static_cast<float>(crumb_saved_number(i)));
            break;
        case KIND_TEXT:
            loaded.emplace(std::move(key), SavedString(i, 1));
            break;
        default:
            ++skipped;
        }
    }
    // Released only after the loop, since every key and text is read from the script's copy by
    // index.
    crumb_saved_release();
    if (skipped > 0) {
        log_.Warning("Skipped " + std::to_string(skipped) + " saved records that are not an int, float or text");
    }
    // The starting point for Keep: without it the first commit would treat unchanged values as new
    // and write them again.
    kept_ = loaded;
    return loaded;
}

std::map<std::string, SaveBackup> IndexedDbStoreBackend::LoadBackups() {
    std::map<std::string, SaveBackup> loaded;
    const int count = crumb_backup_count();
    for (int i = 0; i < count; ++i) {
        std::string slot = Loaded(crumb_backup_string, i, 0);
        // The script let through only decimal tick texts.
        const Tick takenAt = TicksFromText(Loaded(crumb_backup_string, i, 1)).value_or(0);
        // If a slot came twice, the later record would win, whereas LoadAll's emplace keeps the
        // first record of a key.
        loaded.insert_or_assign(slot, SaveBackup{slot, takenAt, Loaded(crumb_backup_string, i, 2)});
    }
    crumb_backup_release();
    return loaded;
}

void IndexedDbStoreBackend::Stage(const Entry& entry) {
    const auto& [key, value] = entry;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        crumb_store_put(key.c_str(), KIND_INT, *number, nullptr);
    } else if (const auto* real = std::get_if<float>(&value)) {
        crumb_store_put(key.c_str(), KIND_FLOAT, *real, nullptr);
    } else {
        crumb_store_put(key.c_str(), KIND_TEXT, 0, std::get<std::string>(value).c_str());
    }
}

// The pointers lead into kept_ itself. Map nodes stay in place while others are inserted, so they
// hold until kept_ is next cleared, which is why Issue uses them up before it returns.
std::vector<const IndexedDbStoreBackend::Entry*> IndexedDbStoreBackend::Keep(const StoreCommit& commit) {
    if (commit.deleteAll) {
        // With nothing left to compare against, every value written in this commit counts as
        // changed and is put again after the clearing.
        kept_.clear();
    }
    std::vector<const Entry*> changed;
    for (const auto& [key, value] : commit.written) {
        auto [at, added] = kept_.try_emplace(key, value);
        // With 5 kept under a key, writing 5 lists nothing, while writing 7 replaces it and lists
        // the entry. An integer 5 and a float 5 also differ, because the variant compares the type
        // held first.
        if (added || at->second != value) {
            at->second = value;
            changed.push_back(&*at);
        }
    }
    return changed;
}

bool IndexedDbStoreBackend::Issue(const StoreCommit& commit) {
    // A transaction that was lost, or never issued, left the database behind what is kept: this
    // one brings all of it up to date.
    const bool rewrite = crumb_store_take_lost() != 0 || behind_;
    // When behind_ is set, Commit has already logged the failure, so only a loss reported by the
    // script is announced here.
    if (rewrite && !behind_) {
        log_.Warning("A save transaction was lost; writing the whole save again");
    }
    // The game saves whole records each time; only values that differ from the kept ones are written.
    const std::vector<const Entry*> changed = Keep(commit);
    // An empty commit succeeds without a transaction, but not while a rewrite is due. A deleteAll
    // also goes through with no values, since the database still has to be cleared.
    if (!rewrite && !commit.deleteAll && changed.empty() && commit.backups.empty()) {
        return true;
    }
    for (const auto& [slot, backup] : commit.backups) {
        crumb_backup_put(slot.c_str(), TicksToText(backup.takenAt).c_str(), backup.text.c_str());
    }
    if (rewrite) {
        // Keep has already merged this commit into kept_, so walking the map covers the new values
        // as well as the old ones.
        for (const auto& entry : kept_) {
            Stage(entry);
        }
    } else {
        for (const Entry* entry : changed) {
            Stage(*entry);
        }
    }
    // A rewrite clears the store first, so keys no longer in kept_ do not survive it. If issuing
    // fails, kept_ already has the new values and offering the same commit again would show no
    // difference; behind_ makes the next Issue write everything instead.
    behind_ = crumb_store_commit(rewrite || commit.deleteAll) == 0;
    return !behind_;
}

// Covers both ways of falling short: a transaction that was not issued, and one the script lost
// after Commit had returned true.
bool IndexedDbStoreBackend::Behind() const { return behind_ || crumb_store_lost() != 0; }

bool IndexedDbStoreBackend::Commit(const StoreCommit& commit) {
    // While the database is not ready, Issue is skipped and kept_ stays untouched, so the same
    // changes still count as differences when offered again.
    const bool issued = crumb_store_ready() && Issue(commit);
    if (!issued && !failing_) {
        log_.Error("The save could not be written to IndexedDB; its changes are kept and offered again");
    }
    // Three failures in a row log one error; a success clears the flag, so the next failure is
    // logged again.
    failing_ = !issued;
    return issued;
}
