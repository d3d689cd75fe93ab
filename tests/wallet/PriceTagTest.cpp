#include "tests/wallet/WalletFixture.h"
#include "frame/view/Button.h"
#include "wallet/PriceTag.h"

namespace {

using PriceTagTest = WalletTest;

} // namespace

// A price is short exactly while the balance of its currency is below it, the whole balance may
// be spent, and a price that changes is marked by its new figure at the next frame.
TEST_F(PriceTagTest, APriceIsShortWhileItsBalanceIsBelowIt) {
    double coinPrice = 50;
    GameObject& coins = kit::OnPress(kit::Box(scene(), nullptr, "Buy", {0, 0}, {80, 30}), [] {});
    kit::Priced(coins, PriceTag::Currency::COINS, [&coinPrice] { return coinPrice; });
    GameObject& gems = kit::OnPress(kit::Box(scene(), nullptr, "BuyGems", {0, 0}, {80, 30}), [] {});
    kit::Priced(gems, PriceTag::Currency::GEMS, [] { return 5; });

    wallet().AddGems(4, true);
    game.RunFrames(1);
    EXPECT_FALSE(coins.button()->affordable());
    EXPECT_FALSE(gems.button()->affordable());

    wallet().AddCoins(50, true);
    game.RunFrames(1);
    EXPECT_TRUE(coins.button()->affordable()) << "the whole balance may be spent";
    EXPECT_FALSE(gems.button()->affordable()) << "coins do not pay a gem price";

    coinPrice = 51;
    wallet().AddGems(1, true);
    game.RunFrames(1);
    EXPECT_FALSE(coins.button()->affordable());
    EXPECT_TRUE(gems.button()->affordable());
}

// Short of funds a price still takes the press: its action refuses or says why.
TEST_F(PriceTagTest, AShortPriceStillTakesThePress) {
    bool pressed = false;
    GameObject& buy = kit::OnPress(kit::Box(scene(), nullptr, "Buy", {0, 0}, {80, 30}), [&pressed] { pressed = true; });
    kit::Priced(buy, PriceTag::Currency::COINS, [] { return 10; });
    game.RunFrames(1);
    ASSERT_FALSE(buy.button()->affordable());
    EXPECT_TRUE(game.Press(buy.id()));
    EXPECT_TRUE(pressed);
}
