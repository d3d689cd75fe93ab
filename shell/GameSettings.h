#pragma once
// The addresses the game calls and the app's own version: authored settings, compiled in.
//
// content/settings.json is where they are authored; this record carries the same values into
// both builds (the browser build has no file system to read it from at start). A native test
// reads the file and fails when the two differ, so change both together. Relative addresses
// resolve against the page in the browser, that is against the game's own host.

#include <string>

struct GameSettings {
    // The app's version, compared as a decimal number with the published one ("1.10" is 1.1).
    std::string version;
    // Any HTTP resource whose answers carry a Date header; the game takes that as trusted time.
    std::string trustedTimeUrl;
    // The remote configuration document (a JSON object of numbers, "AndroidVersion" among them).
    std::string remoteConfigUrl;
    // The list of published versions, fetched only on request.
    std::string versionListUrl;
    // The game's page in the app store, opened by the new-version and rate-me popups.
    std::string storePageUrl;
    // The player chat server and the streaming channel, opened from the settings popup.
    std::string chatUrl;
    std::string streamUrl;

    // The settings this build ships with.
    static const GameSettings& Authored();
};
