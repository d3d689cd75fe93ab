/*
 * Compares the compiled GameSettings record with content/settings.json in both directions: each
 * listed field must equal the string under its key, and each key of the file must be among those
 * listed.
 */
#include "shell/GameSettings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

TEST(GameSettingsTest, TheCompiledRecordIsTheAuthoredFile) {
    std::ifstream file(std::string(CRUMB_CONTENT_DIR) + "/settings.json");
    ASSERT_TRUE(file) << "content/settings.json is missing";
    const nlohmann::json authored = nlohmann::json::parse(file);
    const GameSettings& compiled = GameSettings::Authored();
    // A new setting needs a row here too, or its key in the file fails the second loop.
    const std::pair<const char*, const std::string*> fields[] = {
        {"version", &compiled.version},
        {"trustedTimeUrl", &compiled.trustedTimeUrl},
        {"remoteConfigUrl", &compiled.remoteConfigUrl},
        {"versionListUrl", &compiled.versionListUrl},
        {"storePageUrl", &compiled.storePageUrl},
        {"chatUrl", &compiled.chatUrl},
        {"streamUrl", &compiled.streamUrl},
    };
    std::set<std::string> known;
    for (const auto& [key, value] : fields) {
        known.insert(key);
        // This check is fatal because at() below would throw on a missing key.
        ASSERT_TRUE(authored.contains(key)) << key;
        EXPECT_EQ(authored.at(key).get<std::string>(), *value) << key << ": change GameSettings.cpp with the file";
    }
    for (const auto& [key, value] : authored.items()) {
        EXPECT_TRUE(known.contains(key)) << key << " is authored but the game has no such setting";
    }
}
