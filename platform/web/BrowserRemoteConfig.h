#pragma once
// The remote configuration: a JSON object fetched from a settings address, its numbers read by
// key (anything not a finite number is left out).
//
// Fetch answers, from the HTTP client's Poll, with the origin of the values it settled on:
// Remote when the document came and is a JSON object (it is then remembered in localStorage);
// Cached when it did not and the last remembered copy is used; Default, with no values at all,
// when there is no such copy either. A document that is not a JSON object is logged, never used.

#include "frame/services/RemoteConfig.h"

#include <string>

class HttpClient;
class Log;

class BrowserRemoteConfig : public RemoteConfig {
public:
    static constexpr float TIMEOUT_SECONDS = 10;

    // The client and the log must outlive the configuration.
    BrowserRemoteConfig(HttpClient& http, const Log& log, std::string url);

    void Fetch(Done done) override;
    // The number under `key` of the values in use; 0 when there is none.
    float GetFloat(const std::string& key) const override;

private:
    ConfigOrigin FallBack(const std::string& why);

    HttpClient& http_;
    const Log& log_;
    std::string url_;
};
