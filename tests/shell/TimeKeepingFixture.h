#pragma once
// A headless bakery whose trusted time the test sets: Date answers scripted for the time requests,
// the remote configuration's origin and the saved stamp.

#include "app/serve/HttpDate.h"
#include "frame/services/HttpClient.h"
#include "frame/store/KeyValueStore.h"
#include "shell/GameMgr.h"
#include "shell/GameSettings.h"
#include "shell/SaveMgr.h"
#include "tests/support/BakeryTest.h"

#include <chrono>
#include <string>

class TimeKeepingFixture : public BakeryTest {
protected:
    TimeKeepingFixture() { playsOffline_ = false; }

    // 2026-12-22 09:00:00 UTC, when the player left (the local time too, at offset 0).
    static constexpr Tick LEFT_AT = 639335268000000000;

    static std::string DateText(Tick universal) {
        using namespace std::chrono;
        const nanoseconds sinceEpoch((universal - UNIX_EPOCH_TICKS) * 100);
        return FormatHttpDate(system_clock::time_point(duration_cast<system_clock::duration>(sinceEpoch)));
    }

    // An empty 200 whose Date header is that instant, as the host answers /time.
    static HttpResponse DateAnswer(Tick universal) {
        HttpResponse answer;
        answer.received = true;
        answer.status = 200;
        answer.headers["date"] = DateText(universal);
        return answer;
    }

    // The remote configuration answers with no newer version, and this version was seen before.
    void OpenGate() {
        platform.config.origin = ConfigOrigin::Remote;
        platform.store().SetFloat("LastVersionSaved", SaveMgr::VersionNumber(GameSettings::Authored().version));
    }

    // Scripts the answers of the two requests of a start-up: the gate's and the focus's.
    void AnswerStartUpAt(Tick universal) {
        platform.http.Script(DateAnswer(universal));
        platform.http.Script(DateAnswer(universal));
    }

    void StampAt(Tick local) { platform.store().SetTicks("timeTick", local); }
    Tick Stamp() { return platform.store().GetTicks("timeTick").value_or(0); }

    SaveMgr& keeper() { return SaveMgr::Instance(); }
    bool LoadingScreenOpen() { return static_cast<bool>(keeper().LoadingScreenInstance); }
    template <class Popup> Popup* Open(ObjectRef& instance) {
        return instance ? instance->GetBehaviour<Popup>() : nullptr;
    }
};
