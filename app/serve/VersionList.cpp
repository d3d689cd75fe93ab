#include "app/serve/VersionList.h"

#include <nlohmann/json.hpp>

std::string VersionListJson(std::string_view configJson) {
    // allow_exceptions = false: a bad document is a value to report, not a throw.
    const nlohmann::json config = nlohmann::json::parse(configJson, nullptr, false);
    nlohmann::json versions = nlohmann::json::array();
    if (config.is_object()) {
        const auto found = config.find("AndroidVersion");
        if (found != config.end() && found->is_number()) {
            versions.push_back(*found);
        }
    }
    return nlohmann::json{{"versions", versions}}.dump();
}
