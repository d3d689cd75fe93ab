#include "platform/web/BrowserRemoteConfig.h"

#include "frame/services/HttpClient.h"
#include "frame/core/Log.h"

#include <emscripten.h>

#include <utility>

// Makes a document's numbers the values in use: the text given, or (for a null pointer) the copy
// remembered from the last good fetch. 0, with the values unchanged, when there is no such text or
// it is not a JSON object.
EM_JS(int, crumb_config_adopt, (const char* document), {
    let text = null;
    try {
        text = document ? UTF8ToString(document) : localStorage.getItem("crumb.remoteConfig");
    } catch (e) {
        return 0;
    }
    let parsed = null;
    try {
        parsed = JSON.parse(text);
    } catch (e) {
        return 0;
    }
    if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) {
        return 0;
    }
    const numbers = {};
    Object.keys(parsed).forEach(function(key) {
        if (typeof parsed[key] === "number" && isFinite(parsed[key])) {
            numbers[key] = parsed[key];
        }
    });
    Module["crumbConfig"] = numbers;
    return 1;
});

// Storage may be full or refused (a private window): the copy is then simply not kept.
EM_JS(void, crumb_config_remember, (const char* document), {
    try {
        localStorage.setItem("crumb.remoteConfig", UTF8ToString(document));
    } catch (e) {
    }
});

EM_JS(void, crumb_config_forget_values, (), { Module["crumbConfig"] = {}; });

EM_JS(double, crumb_config_value, (const char* key), {
    const values = Module["crumbConfig"];
    const name = UTF8ToString(key);
    return values && Object.prototype.hasOwnProperty.call(values, name) ? values[name] : 0;
});

BrowserRemoteConfig::BrowserRemoteConfig(HttpClient& http, const Log& log, std::string url)
    : http_(http), log_(log), url_(std::move(url)) {
    crumb_config_forget_values();
}

void BrowserRemoteConfig::Fetch(Done done) {
    http_.Get(url_, TIMEOUT_SECONDS, [this, done = std::move(done)](const HttpResponse& response) {
        if (!response.received || response.status != 200) {
            done(FallBack(response.received ? "HTTP status " + std::to_string(response.status) : response.error));
            return;
        }
        if (!crumb_config_adopt(response.body.c_str())) {
            log_.Warning("The remote configuration from " + url_ + " is not a JSON object");
            done(FallBack("unusable document"));
            return;
        }
        crumb_config_remember(response.body.c_str());
        done(ConfigOrigin::Remote);
    });
}

ConfigOrigin BrowserRemoteConfig::FallBack(const std::string& why) {
    if (crumb_config_adopt(nullptr)) {
        log_.Info("Remote configuration not fetched (" + why + "); using the last fetched copy");
        return ConfigOrigin::Cached;
    }
    crumb_config_forget_values();
    log_.Info("Remote configuration not fetched (" + why + "); using the defaults");
    return ConfigOrigin::Default;
}

float BrowserRemoteConfig::GetFloat(const std::string& key) const {
    return static_cast<float>(crumb_config_value(key.c_str()));
}
