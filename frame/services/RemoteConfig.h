#pragma once
// The remote configuration document: fetched once, then read as floats by key.

#include <functional>
#include <string>

enum class ConfigOrigin { Default, Cached, Remote };

class RemoteConfig {
public:
    using Done = std::function<void(ConfigOrigin)>;

    virtual ~RemoteConfig() = default;

    virtual void Fetch(Done done) = 0;
    virtual float GetFloat(const std::string& key) const = 0;
};
