#pragma once
// The offline return, on the top object of its template: how long the bakery worked while the
// player was away against what the punch clock allows, and the coins waiting, claimed as they are
// or doubled. Either choice pays at once and closes the popup.

#include "frame/core/Behaviour.h"

#include <string>

class Filler;
class Text;

class OfflinePopup : public Behaviour {
public:
    Text* OfflinePopupAwayLengthText = nullptr;
    Filler* OfflinePopupAwayBar = nullptr;
    Text* offlineCoinsText = nullptr;
    // The caption of the doubling button.
    Text* DoubleUpText = nullptr;

    // Shows a return: "2 Hrs 15m / 8 Hrs" for 135 minutes at punch clock level 1, the bar at the
    // share of the cap, the coins as amount text. May be called again to show a newer return.
    void Init(int minutesAway, float coins);
    void DoubleUp();
    void ClaimOffline();

    // The away text of `minutesAway` under a cap of `capHours`.
    static std::string AwayText(int minutesAway, int capHours);
};
