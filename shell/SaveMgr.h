#pragma once
// The trusted game clock and the offline return. Created first in the scene and kept across
// scene reloads.
//
// A run goes through at most these states: waiting for the version gate (loading overlay up,
// time answers ignored), then either blocked for the rest of the run by a newer published
// version (new-version popup over the overlay), or running: every time answer re-anchors the
// clock to trusted time and turns the time away into production, and a minute stamp advances the
// clock while the game runs. Only values of origin Remote open the gate.
//
// lastTicks is the game clock: local-time ticks at minute resolution. One answer moves it
// forward by a bounded step; it moves back only when trusted time keeps answering well before it.
// Saved keys: "timeTick" (the stamp, decimal ticks), "OfflineCoins" and "OfflinetimeDiff" (an
// offered return until it is claimed), "LastVersionSaved" (the version that last passed the gate).
//
// SaveMgr.cpp is in sections: start-up and the version gate, time processing, the minute stamp.

#include "frame/core/ObjectRef.h"
#include "frame/services/RemoteConfig.h"
#include "frame/core/SingleInstance.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SavedRange;

class SaveMgr : public SingleInstance<SaveMgr, "SaveMgr"> {
public:
    static constexpr Tick MINUTE_TICKS = ::MINUTE_TICKS;

    // Trusted time, advanced one minute per minute of play; 0 until the first time check.
    Tick lastTicks = 0;
    Template LoadingScreen;
    ObjectRef LoadingScreenInstance;
    // Coins of the offered return, waiting to be claimed.
    float OfflineCoins = 0;
    bool firstStamp = true;
    bool versionChecked = false;
    Template NewVersionPopup;
    Template WhatsNewPopupGO;
    // The app's own version (authored).
    std::string appVersion;

    // Marks itself to survive reloads and comes up: overlay, then the gate (or, once the gate has
    // passed in this run, straight to a time check). A rebuilt scene is noticed in Update at its
    // first frame and brought up the same way, with one minute stamp running.
    void Start() override;
    void Update() override;

    // Asks for trusted time; ProcessTime gets the answer.
    void CheckTime();
    // Asks again for what the lost-connection popup was about: the remote configuration while the
    // gate is still waiting for it, else trusted time.
    void RetryConnection();
    // Processes the time away up to the instant of an HTTP Date header text. Ignored until the
    // gate has passed; a text that is not an HTTP date is logged and changes nothing.
    void ProcessTime(const std::string& timeNow);
    // Re-seeds the shared random generator from the saved state, so that equal saves draw alike.
    void EndProcessTime();
    void CancelTimeStamps();
    // The remote configuration's answer: the version gate. An answer not from the remote service
    // leaves the gate closed and opens the lost-connection popup.
    void SettingRetrieved(ConfigOrigin response);
    // The minute stamp: the save's backups turned, the game clock one minute on, play time, the
    // idle-workers notification pushed forward, awards re-measured.
    void HandleTimeStamps();

    void CloseLoadingScreen();
    // The offered return is claimed: nothing is waiting any more.
    void ForgetOfflineReturn();

    // The seed EndProcessTime uses: levels x gems x coins (whole, held to 32 bits) x 100 plus the
    // low 32 bits of the clock, all in wrapping 32-bit arithmetic.
    static std::uint32_t SeedFrom(int totalLevels, std::int32_t gems, float coins, Tick clock);
    // A version text read as a decimal number; 0 when it is not one.
    static float VersionNumber(const std::string& version);
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);

private:
    void ComeUp();
    void AwaitConfiguration();
    void StartTimeStamps();
    std::optional<Tick> StoredStamp() const;
    void OfferReturn(Tick now, Tick stamp);
    void AdvanceClock(Tick now, bool firstStampEver);
    void OfferUnclaimedReturn();
    GameObject* Open(const Template& popup);

    int seenLoad_ = 0;
    bool stampsRunning_ = false;
    bool newerVersionPublished_ = false;
    int earlierAnswers_ = 0; // answers in a row well before the clock
};
