#pragma once

#include "frame/services/RemoteConfig.h"

#include <map>
#include <string>

// A remote configuration with set values and a set origin.
class FixedRemoteConfig : public RemoteConfig {
public:
    void Fetch(Done done) override { done(origin); }
    float GetFloat(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? 0.0f : it->second;
    }

    ConfigOrigin origin = ConfigOrigin::Default;
    std::map<std::string, float> values;
};
