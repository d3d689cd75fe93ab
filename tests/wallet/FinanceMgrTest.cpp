/*
 * Checks how FinanceMgr loads, changes, saves and shows the coin and gem balances. The tests move
 * money through the wallet, then compare its getters with the "coins" and "gems" keys in
 * platform.store() and with the sounds in played(). A trailing true keeps a change silent, so
 * balances are set up with true and played() then holds just what the tested call added. Of gem
 * payments, only refused amounts are covered here.
 */
#include "tests/wallet/WalletFixture.h"
#include "wallet/GemConfirm.h"
#include "wallet/OutOfGemsPopup.h"

#include <functional>
#include <limits>

namespace {

using FinanceMgrTest = WalletTest;

} // namespace

TEST_F(FinanceMgrTest, LoadReadsBothBalancesAndMissingKeysAreZero) {
    wallet().Load();
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_EQ(wallet().GetGems(), 0);
    platform.store().SetFloat("coins", 1234.5f);
    platform.store().SetInt("gems", 42);
    wallet().Load();
    EXPECT_EQ(wallet().GetCoins(), 1234.5f);
    EXPECT_EQ(wallet().GetGems(), 42);
}

// Comparisons with NaN are false, so a check of the form balance < amount would let the purchase
// through if the NaN were kept. The 3 gems show that one bad key does not spoil the other.
TEST_F(FinanceMgrTest, ASavedCoinBalanceThatIsNotANumberLoadsAsZero) {
    log.Expect("Saved \"coins\" = nan");
    platform.store().SetFloat("coins", std::numeric_limits<float>::quiet_NaN());
    platform.store().SetInt("gems", 3);
    wallet().Load();
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_EQ(wallet().GetGems(), 3);
    EXPECT_FALSE(wallet().SubtractCoins(10, true)) << "nothing can be bought on such a balance";
}

TEST_F(FinanceMgrTest, AmountsOfZeroOrBelowChangeSaveOpenAndPlayNothing) {
    bool paid = false;
    for (int amount : {0, -5}) {
        SCOPED_TRACE(amount);
        wallet().AddCoins(static_cast<float>(amount), false);
        EXPECT_FALSE(wallet().SubtractCoins(static_cast<float>(amount), false));
        wallet().AddGems(amount, false);
        EXPECT_FALSE(wallet().SubtractGems(
            amount, [&] { paid = true; }, false));
    }
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_EQ(wallet().GetGems(), 0);
    // A getter of 0 would not reveal a needless save, since a missing key also loads as 0; the
    // keys must not exist at all.
    EXPECT_FALSE(platform.store().HasKey("coins"));
    EXPECT_FALSE(platform.store().HasKey("gems"));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(scene().FindObjectOfType<GemConfirm>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<OutOfGemsPopup>(), nullptr);
    EXPECT_EQ(wallet().gemsToConfirm, 0);
    // With nothing pending this must do nothing; paid would turn true if a refused SubtractGems
    // had still stored its callback.
    wallet().ConfirmPressed();
    EXPECT_FALSE(paid);
}

TEST_F(FinanceMgrTest, CoinAmountsThatAreNotFiniteAreRefusedWithAWarning) {
    log.Expect("refused a coin amount that is not a finite number");
    // Starts from a finite balance, because infinity or NaN added to 10 would leave a sum that is
    // no longer finite.
    wallet().AddCoins(10, true);
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    wallet().AddCoins(infinity, false);
    wallet().AddCoins(nan, false);
    EXPECT_FALSE(wallet().SubtractCoins(nan, false));
    EXPECT_EQ(wallet().GetCoins(), 10.0f);
    EXPECT_EQ(platform.store().GetFloat("coins"), 10.0f);
    EXPECT_TRUE(played().empty());
}

TEST_F(FinanceMgrTest, EveryChangeIsSavedAtOnceAndSoundsUnlessQuiet) {
    struct Change {
        const char* clip;
        std::function<void(FinanceMgr&, bool quiet)> run;
    };
    const Change changes[] = {
        {"coins_gain", [](FinanceMgr& wallet, bool quiet) { wallet.AddCoins(2.5f, quiet); }},
        {"coins_spend", [](FinanceMgr& wallet, bool quiet) { EXPECT_TRUE(wallet.SubtractCoins(1, quiet)); }},
        {"gems_gain", [](FinanceMgr& wallet, bool quiet) { wallet.AddGems(3, quiet); }},
    };
    // Order matters, as the gain funds the spend: coins go 2.5, 5, then 4, 3, and gems 3, 6, with
    // one quiet and one audible run per row.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.clip);
        for (bool quiet : {true, false}) {
            const std::size_t before = played().size();
            change.run(wallet(), quiet);
            EXPECT_EQ(platform.store().GetFloat("coins"), wallet().GetCoins());
            EXPECT_EQ(platform.store().GetInt("gems"), wallet().GetGems());
            ASSERT_EQ(played().size(), before + (quiet ? 0 : 1));
            if (!quiet) {
                EXPECT_EQ(played().back(), change.clip);
            }
            Quieten();
        }
    }
    EXPECT_EQ(wallet().GetCoins(), 3.0f);
    EXPECT_EQ(wallet().GetGems(), 6);
}

TEST_F(FinanceMgrTest, TheWholeCoinBalanceCanBeSpentButNotAHundredthMore) {
    wallet().AddCoins(10.5f, true);
    EXPECT_FALSE(wallet().SubtractCoins(10.51f, false));
    EXPECT_EQ(wallet().GetCoins(), 10.5f);
    EXPECT_TRUE(played().empty());
    // 10.5 has an exact float value, so spending it leaves exactly 0.
    EXPECT_TRUE(wallet().SubtractCoins(10.5f, false));
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(platform.store().GetFloat("coins", -1), 0.0f);
    EXPECT_EQ(played(), std::vector<std::string>{"coins_spend"});
}

TEST_F(FinanceMgrTest, ClearCoinsEmptiesAndSavesTheCoinBalanceOnly) {
    wallet().AddCoins(99, true);
    wallet().AddGems(4, true);
    wallet().ClearCoins();
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_EQ(platform.store().GetFloat("coins", -1), 0.0f);
    EXPECT_EQ(wallet().GetGems(), 4);
}

TEST_F(FinanceMgrTest, TheTopBarShowsBothBalancesAsAmountTextEveryFrame) {
    const Text& money = *scene().Find("Money")->text();
    const Text& gems = *scene().Find("Gems")->text();
    wallet().AddCoins(1500, true);
    wallet().AddGems(25, true);
    game.RunFrames(1);
    EXPECT_EQ(money.text(), "1.5k");
    EXPECT_EQ(gems.text(), "25");
    wallet().AddCoins(998500, true);
    game.RunFrames(1);
    EXPECT_EQ(money.text(), "1M");
}

TEST_F(FinanceMgrTest, AWalletWithoutATopBarStillRunsItsFrames) {
    // Both labels are null here, so a frame that wrote to them unchecked would crash. bareScope is
    // declared after bare and so ends before the game whose scene it was given.
    Game bare(platform.services(), content, [](Scene& scene) { WireWallet(scene, nullptr, nullptr); });
    SceneScope bareScope(bare.scene());
    FinanceMgr::Instance().AddCoins(5, true);
    bare.RunFrames(2);
    EXPECT_EQ(FinanceMgr::Instance().GetCoins(), 5.0f);
}
