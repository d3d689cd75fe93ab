#pragma once
// The coffee purchase popup, on the top object of its template: the price and what the coffee is
// for. The coffee machine remembers the target and the price; buying closes the popup whether or
// not the coins were enough.

#include "frame/core/Behaviour.h"

#include <string>

class Text;

class buyBoostPopup : public Behaviour {
public:
    Text* BoostPriceCoins = nullptr;
    Text* BoosterItemTitle = nullptr;

    void Init(int coincost, const std::string& name);
    void Buy();
    void Close();
};
