#pragma once
// The store screen's exchange of gems for coins, at a fixed rate: GemPrice gems buy CoinReward
// coins, one exchange per confirmation. It keeps no state of its own.

#include "frame/core/Behaviour.h"

class Store : public Behaviour {
public:
    static constexpr int GemPrice = 25;
    static constexpr float CoinReward = 15000;

    // Opens the out-of-gems popup when the balance is below the price, else asks the player to
    // confirm a gem payment of the price, paying with ConvertConfirmed.
    void ConvertGemsToCoins();
    // Credits the coins of one exchange, without the coin sound (the gem sound has just played).
    // Class-wide, so that a store screen closed while the confirmation is open still pays out.
    static void ConvertConfirmed();
};
