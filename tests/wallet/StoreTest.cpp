/*
 * Runs the store's exchange of 25 gems for 15000 coins from its button to the saved balance.
 * Pressing it only asks for the payment; the coins arrive from the callback once GemConfirm is
 * confirmed, and 24 gems lead to the OutOfGemsPopup instead.
 */
#include "tests/wallet/WalletFixture.h"
#include "wallet/GemConfirm.h"

namespace {

class StoreTest : public WalletTest {
protected:
    void PressExchange() { Press(*scene().Find("GemExchange"), "ExchangeButton"); }
};

} // namespace

TEST_F(StoreTest, With24GemsTheExchangeOpensTheOutOfGemsPopup) {
    wallet().AddGems(24, true);
    PressExchange();
    EXPECT_NE(Popup("OutOfGemsPopup"), nullptr);
    EXPECT_EQ(Popup("GemConfirm"), nullptr);
    EXPECT_EQ(wallet().GetGems(), 24);
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
}

TEST_F(StoreTest, With25GemsTheConfirmedExchangeGives15000CoinsWithoutACoinSound) {
    // A silent gem sound leaves the channel free, so a coin sound would be heard.
    wallet().LoseSoundGems = {"gems_spend", 0};
    wallet().AddGems(25, true);
    wallet().AddCoins(100, true);
    PressExchange();
    GameObject* confirm = Popup("GemConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetBehaviour<GemConfirm>()->ConfirmAmountText->text(), "25");
    EXPECT_EQ(wallet().GetCoins(), 100.0f);

    Press(*confirm, "ConfirmButton");
    EXPECT_EQ(wallet().GetGems(), 0);
    // The 100 coins already held plus 15000.
    EXPECT_EQ(wallet().GetCoins(), 15100.0f);
    EXPECT_EQ(platform.store().GetFloat("coins"), 15100.0f);
    EXPECT_EQ(played(), std::vector<std::string>{"gems_spend"});
}

TEST_F(StoreTest, TheExchangePaysOutEvenIfTheStoreClosedMeanwhile) {
    wallet().AddGems(25, true);
    PressExchange();
    // The exchange panel is built under StorePopup and goes with it, so the pending callback must
    // not rely on the panel's objects.
    scene().Destroy(*scene().Find("StorePopup"));
    game.RunFrames(1);
    Press(*Popup("GemConfirm"), "ConfirmButton");
    EXPECT_EQ(wallet().GetCoins(), 15000.0f);
}
