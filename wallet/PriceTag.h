#pragma once
// Marks its button short of funds while the wallet cannot pay the price it shows: the page draws
// such a price muted and shakes it when tapped (the tap still reaches the game, which refuses it
// or opens its not-enough popup). The price is asked each frame while the button is shown, so a
// price that changes (the next tray, another worker) is never marked by a stale figure.

#include "frame/core/Behaviour.h"

#include <functional>

class PriceTag : public Behaviour {
public:
    enum class Currency { COINS, GEMS };
    using Price = std::function<double()>;

    // Call once, as the button is built; the price is read through `price` from then on.
    PriceTag& Watch(Currency currency, Price price);

    void Update() override;

private:
    Currency currency_ = Currency::COINS;
    Price price_;
};
