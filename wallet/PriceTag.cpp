#include "wallet/PriceTag.h"

#include "frame/core/GameObject.h"
#include "frame/view/Button.h"
#include "wallet/FinanceMgr.h"

#include <cassert>

PriceTag& PriceTag::Watch(Currency currency, Price price) {
    currency_ = currency;
    price_ = std::move(price);
    return *this;
}

void PriceTag::Update() {
    Button* button = gameObject().button();
    assert(button && price_ && "PriceTag: put it on a price button and Watch its price");
    const FinanceMgr& wallet = FinanceMgr::Instance();
    const double balance = currency_ == Currency::COINS ? wallet.GetCoins() : wallet.GetGems();
    button->SetAffordable(balance >= price_());
}
