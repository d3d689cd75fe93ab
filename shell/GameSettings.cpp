/*
 * Builds the shipped settings once, on the first call, and hands each caller the same constant
 * record.
 */
#include "shell/GameSettings.h"

const GameSettings& GameSettings::Authored() {
    static const GameSettings authored{
        .version = "0.1",
        .trustedTimeUrl = "/time",
        .remoteConfigUrl = "/config.json",
        .versionListUrl = "/qvsversions",
        .storePageUrl = "/",
        .chatUrl = "/chat",
        .streamUrl = "/stream",
    };
    return authored;
}
