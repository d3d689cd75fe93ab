#pragma once
// Marks its button short of funds while the wallet cannot pay the price it shows: the page draws
// such a price muted, tells screen readers what is lacking, and shakes it when tapped (the tap
// still reaches the game, which refuses it or opens its not-enough popup). The price is asked each
// frame while the button is shown, so a price that changes (the next tray, another worker) is
// never marked by a stale figure.

#include "frame/core/Behaviour.h"

#include <functional>

class PriceTag : public Behaviour {
public:
    enum class Currency { COINS, GEMS };
    // Whether a balance of exactly the price pays it: a few offers take only a balance above it.
    enum class Needs { PRICE, MORE_THAN_PRICE };
    using Price = std::function<double()>;

    // Call once, as the button is built; the price is read through `price` from then on.
    PriceTag& Watch(Currency currency, Price price, Needs needs = Needs::PRICE);

    // The mark is only what a watching page reads: a run that nobody watches passes it by.
    void Start() override { SetDrawOnlyFrames(true); }
    void Update() override;

private:
    Currency currency_ = Currency::COINS;
    Needs needs_ = Needs::PRICE;
    Price price_;
};
