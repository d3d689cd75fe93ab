#pragma once
// A key that one owner writes again and again, such as a station's saved fields: the store finds
// its place once and later writes go straight to it.

#include <cstdint>
#include <string>
#include <utility>

class KeyValueStore;

class StoreSlot {
public:
    explicit StoreSlot(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }

private:
    friend class KeyValueStore;

    std::string key_;
    // Where the key sat when last written, valid while the store's generation is the same.
    void* entry_ = nullptr;
    std::uint64_t generation_ = 0;
};
