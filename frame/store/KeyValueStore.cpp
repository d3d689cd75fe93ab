#include "frame/store/KeyValueStore.h"

#include "frame/core/Log.h"

#include <cstring>

KeyValueStore::KeyValueStore(StoreBackend& backend, const Log& log) : backend_(backend), log_(log) {
    for (auto& [key, value] : backend_.LoadAll()) {
        values_.emplace(key, std::move(value));
    }
    backups_ = backend_.LoadBackups();
}

namespace {

bool SameBits(const StoreValue& held, const StoreValue& value) {
    const auto* heldFloat = std::get_if<float>(&held);
    const auto* valueFloat = std::get_if<float>(&value);
    if (heldFloat && valueFloat) {
        return std::memcmp(heldFloat, valueFloat, sizeof(float)) == 0;
    }
    return held == value;
}

} // namespace

template <class T> const T* KeyValueStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void KeyValueStore::Write(const std::string& key, StoreValue value) {
    pending_.written.insert_or_assign(key, value);
    values_.insert_or_assign(key, std::move(value));
}

void KeyValueStore::SetValue(const std::string& key, StoreValue value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameBits(it->second, value)) {
        return;
    }
    Write(key, std::move(value));
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) { Write(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

void KeyValueStore::DeleteAll() {
    values_.clear();
    pending_.written.clear();
    pending_.deleteAll = true;
}

void KeyValueStore::ReplaceAll(const std::map<std::string, StoreValue, std::less<>>& values) {
    DeleteAll();
    for (const auto& [key, value] : values) {
        Write(key, value);
    }
}

void KeyValueStore::KeepBackup(SaveBackup backup) {
    pending_.backups.insert_or_assign(backup.slot, backup);
    backups_.insert_or_assign(backup.slot, std::move(backup));
}

std::optional<Tick> KeyValueStore::GetTicks(const std::string& key) const {
    if (!HasKey(key)) {
        return std::nullopt;
    }
    auto ticks = TicksFromText(GetString(key));
    if (!ticks) {
        log_.Warning("Saved time under \"" + key + "\" is not a tick count; treating it as never set");
    }
    return ticks;
}

void KeyValueStore::Commit() {
    if (!HasPendingChanges()) {
        return;
    }
    // A failed commit keeps the changes pending, so the next frame tries them again.
    if (backend_.Commit(pending_)) {
        pending_ = StoreCommit{};
    }
}
