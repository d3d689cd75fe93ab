/*
 * Fills the popup for an offline return and settles it: Init writes the texts and the bar, and
 * both ways of claiming end in GameMgr's ClaimOffline and the popup's destruction.
 */
#include "shell/OfflinePopup.h"

#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/Text.h"
#include "shell/GameMgr.h"
#include "shell/SaveMgr.h"
#include "wallet/FinanceMgr.h"

#include <string>

// With a cap of 8, 45 minutes give "45m / 8 Hrs" and 120 give "2 Hrs / 8 Hrs": a zero part is left
// out.
std::string OfflinePopup::AwayText(int minutesAway, int capHours) {
    const int hours = minutesAway / 60;
    const int minutes = minutesAway % 60;
    std::string text;
    if (minutesAway >= 60) {
        text = std::to_string(hours) + " Hrs ";
    }
    if (minutes != 0) {
        text += std::to_string(minutes) + "m ";
    }
    return text + "/ " + std::to_string(capHours) + " Hrs";
}

void OfflinePopup::Init(int minutesAway, float coins) {
    const int capHours = GameMgr::Instance().PunchClockLVL + 7;
    OfflinePopupAwayLengthText->SetText(AwayText(minutesAway, capHours));
    // At a cap of 8 hours, 135 minutes give 28.125 percent.
    OfflinePopupAwayBar->SetPercentage(static_cast<float>(minutesAway) / 60.0f / static_cast<float>(capHours) * 100.0f);
    offlineCoinsText->SetText(FinanceMgr::GetCurrencyString(coins));
    DoubleUpText->SetText("Double to " + FinanceMgr::GetCurrencyString(coins * 2));
}

void OfflinePopup::DoubleUp() {
    SaveMgr& keeper = SaveMgr::Instance();
    // The waiting amount is doubled before the claim, which also removes the popup.
    keeper.OfflineCoins = keeper.OfflineCoins * 2;
    ClaimOffline();
}

void OfflinePopup::ClaimOffline() {
    GameMgr::Instance().ClaimOffline();
    scene().Destroy(gameObject());
}
