/*
 * Compares the wallet's balance with a freshly asked price on each update and gives the button the
 * text for the result; Watch must have supplied the price before the first update.
 */
#include "wallet/PriceTag.h"

#include "frame/core/GameObject.h"
#include "frame/view/Button.h"
#include "wallet/FinanceMgr.h"

#include <cassert>
#include <string>

namespace {

// Kept as strings, so that marking a price each frame builds none.
const std::string PAID;
const std::string NOT_ENOUGH_COINS = "not enough coins";
const std::string NOT_ENOUGH_GEMS = "not enough gems";

} // namespace

PriceTag& PriceTag::Watch(Currency currency, Price price, Needs needs) {
    currency_ = currency;
    price_ = std::move(price);
    needs_ = needs;
    return *this;
}

void PriceTag::Update() {
    Button* button = gameObject().button();
    assert(button && price_ && "PriceTag: put it on a price button and Watch its price");
    const FinanceMgr& wallet = FinanceMgr::Instance();
    const bool coins = currency_ == Currency::COINS;
    // Both balances, float coins and int gems, fit a double exactly.
    const double balance = coins ? wallet.GetCoins() : wallet.GetGems();
    const double price = price_();
    // With balance and price both 50, PRICE pays and MORE_THAN_PRICE does not.
    const bool pays = needs_ == Needs::PRICE ? balance >= price : balance > price;
    button->SetShortfall(pays ? PAID : coins ? NOT_ENOUGH_COINS : NOT_ENOUGH_GEMS);
}
