// GameMgr: the offline return's popup and its payout.

#include "frame/store/KeyValueStore.h"
#include "frame/core/Scene.h"
#include "shell/GameMgr.h"
#include "shell/OfflinePopup.h"
#include "shell/SaveMgr.h"
#include "wallet/FinanceMgr.h"

void GameMgr::ShowOfflinePopup(int minutesAway, float coins) {
    if (!OfflinePopupGO) {
        return;
    }
    if (!OfflinePopupInst) {
        OfflinePopupInst = &OpenPopup(OfflinePopupGO);
    }
    // The popup stays single, but it always shows the return that a claim pays out now.
    OfflinePopupInst->GetBehaviour<OfflinePopup>()->Init(minutesAway, coins);
}

void GameMgr::ClaimOffline() {
    SaveMgr& keeper = SaveMgr::Instance();
    FinanceMgr::Instance().AddCoins(keeper.OfflineCoins, false);
    keeper.ForgetOfflineReturn();
}
