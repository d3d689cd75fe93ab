/*
 * Follows a gem payment through its two steps. SubtractGems takes nothing yet: it stores the
 * amount and callback in the wallet and opens a GemConfirm, or opens an OutOfGemsPopup when the
 * balance is short. Confirming takes the gems and runs the callback; cancelling drops both. The
 * tests drive the popups by their buttons or by direct calls, and count callback runs to show that
 * a payment completes once or not at all.
 */
#include "tests/wallet/WalletFixture.h"
#include "wallet/GemConfirm.h"
#include "wallet/OutOfGemsPopup.h"

#include <functional>

namespace {

class GemPaymentTest : public WalletTest {
protected:
    // The callback keeps a reference to calls, so the counter must live as long as the payment can
    // still be confirmed.
    FinanceMgr::ConfirmGemCallback Count(int& calls) {
        return [&calls] { ++calls; };
    }
    std::vector<GemConfirm*> OpenConfirmations() { return scene().FindObjectsOfType<GemConfirm>(); }
    static std::string AmountShown(const GemConfirm& popup) { return popup.ConfirmAmountText->text(); }
    // Amount, callback and popup must go together: a leftover callback could still be run, and a
    // leftover popup could confirm a later payment.
    void ExpectNothingPending() {
        EXPECT_EQ(wallet().gemsToConfirm, 0);
        EXPECT_FALSE(wallet().confirmCallBack);
        EXPECT_TRUE(OpenConfirmations().empty());
    }

    int paid = 0;
};

} // namespace

TEST_F(GemPaymentTest, TheWholeBalanceIsAskedForAndTakenOnlyOnConfirmation) {
    wallet().AddGems(25, true);
    ASSERT_TRUE(wallet().SubtractGems(25, Count(paid), false));
    EXPECT_EQ(wallet().GetGems(), 25) << "nothing is taken before the player confirms";
    EXPECT_EQ(wallet().gemsToConfirm, 25);
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(OpenConfirmations().size(), 1u);
    EXPECT_EQ(AmountShown(*OpenConfirmations()[0]), "25");

    Press(*Popup("GemConfirm"), "ConfirmButton");
    EXPECT_EQ(wallet().GetGems(), 0);
    EXPECT_EQ(platform.store().GetInt("gems", -1), 0);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"gems_spend"});
    ExpectNothingPending();
    EXPECT_EQ(Popup("GemConfirm"), nullptr);
}

TEST_F(GemPaymentTest, ADroppedPaymentTakesNothingAndCallsNothing) {
    const std::pair<const char*, std::function<void()>> drops[] = {
        {"Cancel button", [this] { Press(*Popup("GemConfirm"), "CancelButton"); }},
        {"CloseConfirm", [this] { wallet().CloseConfirm(); }},
    };
    wallet().AddGems(30, true);
    for (const auto& [how, drop] : drops) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(wallet().SubtractGems(25, Count(paid), false));
        drop();
        ExpectNothingPending();
        // A late confirmation finds nothing to pay. Had the drop left the payment pending, 25 of
        // the 30 gems would go and paid would become 1.
        wallet().ConfirmPressed();
        EXPECT_EQ(wallet().GetGems(), 30);
        EXPECT_EQ(paid, 0);
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(GemPaymentTest, AShortBalanceOpensTheOutOfGemsPopupInstead) {
    wallet().AddGems(24, true);
    EXPECT_FALSE(wallet().SubtractGems(25, Count(paid), false));
    ExpectNothingPending();
    GameObject* popup = Popup("OutOfGemsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetBehaviour<OutOfGemsPopup>(), nullptr);
    Press(*popup, "CloseButton");
    EXPECT_EQ(Popup("OutOfGemsPopup"), nullptr);
    EXPECT_EQ(wallet().GetGems(), 24);
    EXPECT_EQ(paid, 0);
}

TEST_F(GemPaymentTest, ASecondPaymentReplacesTheFirstAndItsPopup) {
    wallet().AddGems(100, true);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(wallet().SubtractGems(10, Count(first), false));
    ASSERT_TRUE(wallet().SubtractGems(30, Count(second), false));
    const auto open = OpenConfirmations();
    ASSERT_EQ(open.size(), 1u) << "an older popup would confirm the new payment under the old amount";
    EXPECT_EQ(AmountShown(*open[0]), "30");
    open[0]->Confirm();
    EXPECT_EQ(wallet().GetGems(), 70);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The first callback starts a new payment while the wallet is still handling the confirmation. The
// finished payment must therefore be cleared before its callback runs; clearing afterwards would
// wipe the new 5. The balance goes 50, 30, then 25.
TEST_F(GemPaymentTest, APaymentStartedByTheConfirmedOneStaysPending) {
    wallet().AddGems(50, true);
    ASSERT_TRUE(wallet().SubtractGems(
        20, [this] { wallet().SubtractGems(5, Count(paid), false); }, false));
    Press(*Popup("GemConfirm"), "ConfirmButton");
    EXPECT_EQ(wallet().GetGems(), 30);
    EXPECT_EQ(wallet().gemsToConfirm, 5);
    const auto open = OpenConfirmations();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(AmountShown(*open[0]), "5");
    Press(open[0]->gameObject(), "ConfirmButton");
    EXPECT_EQ(wallet().GetGems(), 25);
    EXPECT_EQ(paid, 1);
}
