#pragma once
// The two fetches of the shell: trusted time (the Date header of any answer from the trusted-time
// address) and the list of published versions. Kept across scene reloads; it has no state.
//
// Both are routines: the request goes out at once with a 25 s timeout; a failed one (no answer,
// a timeout, an HTTP error status) opens the lost-connection popup and ends; a good one hands its
// payload to the callback 6 s after it arrived. Callbacks always run inside the scene.

#include "frame/core/SingleInstance.h"

#include <functional>
#include <optional>
#include <string>

struct HttpResponse;

class NetworkMgr : public SingleInstance<NetworkMgr, "NetworkMgr"> {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr float TIMEOUT_SECONDS = 25;
    static constexpr float HAND_ON_SECONDS = 6;

    // Addresses (authored settings).
    std::string TrustedTimeUrl;
    std::string VersionListUrl;

    void Start() override;

    // Calls back with the Date header's text. An answer without one is logged and ends the
    // request without effect.
    void GetTime(Callback callback);
    // Calls back with the body of the version list, which is also logged. A failure is logged
    // as "Error getting version: " and the request's error.
    void GetVersion(Callback callback);

private:
    // What the callback gets from a good answer; nothing ends the request quietly.
    using Payload = std::function<std::optional<std::string>(const HttpResponse&)>;
    using Failure = std::function<void(const std::string& error)>;

    void Request(const std::string& url, Payload payload, Failure failure, Callback callback);
};
