#include "tests/wallet/WalletFixture.h"
#include "frame/view/Button.h"
#include "wallet/PriceTag.h"

namespace {

using PriceTagTest = WalletTest;

} // namespace

// A price is short exactly while the balance of its currency is below it (or, for an offer that
// needs more than its price, not above it), the whole balance may be spent, a short price says
// what it lacks, and a price that changes is marked by its new figure at the next frame.
TEST_F(PriceTagTest, APriceIsShortWhileItsBalanceIsBelowIt) {
    double coinPrice = 50;
    GameObject& coins = kit::OnPress(kit::Box(scene(), nullptr, "Buy", {0, 0}, {80, 30}), [] {});
    kit::Priced(coins, PriceTag::Currency::COINS, [&coinPrice] { return coinPrice; });
    GameObject& gems = kit::OnPress(kit::Box(scene(), nullptr, "BuyGems", {0, 0}, {80, 30}), [] {});
    kit::Priced(gems, PriceTag::Currency::GEMS, [] { return 5; });
    GameObject& above = kit::OnPress(kit::Box(scene(), nullptr, "BuyAbove", {0, 0}, {80, 30}), [] {});
    kit::Priced(above, PriceTag::Currency::COINS, [] { return 50; }, PriceTag::Needs::MORE_THAN_PRICE);

    wallet().AddGems(4, true);
    game.RunFrames(1);
    EXPECT_EQ(coins.button()->shortfall(), "not enough coins");
    EXPECT_EQ(gems.button()->shortfall(), "not enough gems");

    wallet().AddCoins(50, true);
    game.RunFrames(1);
    EXPECT_TRUE(coins.button()->affordable()) << "the whole balance may be spent";
    EXPECT_FALSE(above.button()->affordable()) << "an offer that needs more than its price";
    EXPECT_FALSE(gems.button()->affordable()) << "coins do not pay a gem price";

    coinPrice = 51;
    wallet().AddGems(1, true);
    wallet().AddCoins(0.5, true);
    game.RunFrames(1);
    EXPECT_FALSE(coins.button()->affordable());
    EXPECT_TRUE(above.button()->affordable());
    EXPECT_EQ(gems.button()->shortfall(), "");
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
