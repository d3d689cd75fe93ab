/*
 * Runs both fetches through one routine, Request, which differs only in the payload and failure
 * functions it is given. The HTTP callback stores the answer, the routine looks for it once a
 * frame, and a good payload waits out the delay before the callback gets it. Each request has its
 * own answer, so several can run side by side.
 */
#include "shell/NetworkMgr.h"

#include "frame/services/HttpClient.h"
#include "frame/core/Log.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "shell/GameMgr.h"

#include <memory>

namespace {

// A request succeeded when an answer came and its status is not an error.
bool Succeeded(const HttpResponse& response) {
    // Redirect statuses count as success too: 304 passes, 404 does not.
    return response.received && response.status >= 200 && response.status < 400;
}

std::string ErrorOf(const HttpResponse& response) {
    // The client's own error text comes first; the status is named only when an answer arrived
    // without one.
    if (!response.error.empty()) {
        return response.error;
    }
    return response.received ? "HTTP status " + std::to_string(response.status) : "no answer";
}

} // namespace

void NetworkMgr::Start() { scene().DontDestroyOnLoad(gameObject()); }

void NetworkMgr::GetTime(Callback callback) {
    const Log& log = services().log;
    Request(
        TrustedTimeUrl,
        [&log](const HttpResponse& response) -> std::optional<std::string> {
            auto date = response.headers.find("date");
            if (date == response.headers.end()) {
                log.Warning("The trusted-time answer has no Date header; the time check is dropped");
                return std::nullopt;
            }
            return date->second;
        },
        [&log](const std::string& error) { log.Info("Trusted time could not be fetched: " + error); },
        std::move(callback));
}

void NetworkMgr::GetVersion(Callback callback) {
    const Log& log = services().log;
    Request(
        VersionListUrl,
        [&log](const HttpResponse& response) -> std::optional<std::string> {
            log.Info(response.body);
            return response.body;
        },
        [&log](const std::string& error) { log.Warning("Error getting version: " + error); }, std::move(callback));
}

void NetworkMgr::Request(const std::string& url, Payload payload, Failure failure, Callback callback) {
    // Shared by the HTTP callback and the routine, so the slot lives until both have let go of it,
    // whichever ends first.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    services().http.Get(url, TIMEOUT_SECONDS, [answer](const HttpResponse& response) { *answer = response; });
    // The answer is delivered from the frame loop; the routine takes it up inside the scene.
    StartRoutine([answer, payload = std::move(payload), failure = std::move(failure), callback = std::move(callback),
                  handOn = std::optional<std::string>()]() mutable -> Wait {
        // Empty until a payload is found; the run after the delay then lands here, calls back once
        // and ends.
        if (handOn) {
            callback(*handOn);
            return Wait::Finished();
        }
        if (!answer->has_value()) {
            return Wait::NextFrame();
        }
        const HttpResponse& response = **answer;
        if (!Succeeded(response)) {
            failure(ErrorOf(response));
            GameMgr::Instance().ShowNetErrorPopup();
            return Wait::Finished();
        }
        // An empty payload, such as a missing Date header, ends the routine with neither callback
        // nor popup, since the request itself succeeded.
        handOn = payload(response);
        return handOn ? Wait::For(HAND_ON_SECONDS) : Wait::Finished();
    });
}
