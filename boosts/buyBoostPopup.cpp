/*
 * Shows the price and title it is given and passes a purchase on to the coffee machine, which must
 * already hold the target and cost.
 */
#include "boosts/buyBoostPopup.h"

#include "boosts/BoosterMgr.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/Text.h"
#include "wallet/FinanceMgr.h"

void buyBoostPopup::Init(int coincost, const std::string& name) {
    BoostPriceCoins->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(coincost)));
    BoosterItemTitle->SetText(name);
}

void buyBoostPopup::Buy() {
    BoosterMgr::Instance().ClickedBuyBoosterCoins();
    Close();
}

void buyBoostPopup::Close() { scene().Destroy(gameObject()); }
