/*
 * Trades gems for coins through the wallet's confirmation; the coins come only in the callback,
 * after the gems are taken.
 */
#include "wallet/Store.h"

#include "wallet/FinanceMgr.h"

void Store::ConvertGemsToCoins() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    if (wallet.GetGems() < GemPrice) {
        wallet.ShowNotEnoughGems();
        return;
    }
    wallet.SubtractGems(GemPrice, &Store::ConvertConfirmed, false);
}

void Store::ConvertConfirmed() { FinanceMgr::Instance().AddCoins(CoinReward, true); }
