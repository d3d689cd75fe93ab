/*
 * Takes display cases through their life: bought, filled from the trays, sold by the clock,
 * claimed or taken back, folded, and restored after a restart. Input goes mostly through the
 * buttons, and results are read from the case's fields, the objects shown and the stored keys.
 * Selling depends on time: a test moves the clock to sellTimeAsTicks and then runs a fixed step,
 * in which the case notices the sale. The last test does without the fixture and runs the game
 * twice on one SQLite file, so that saving and loading pass through a real database.
 */
#include "app/Game.h"
#include "frame/view/Button.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "platform/memory/MemoryPlatform.h"
#include "platform/native/SqliteStoreBackend.h"
#include "shell/GameMgr.h"
#include "tests/inventory/InventoryFixture.h"
#include "wallet/FinanceMgr.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

class DisplayCaseTest : public InventoryTest {
protected:
    // Buys the first cases and, for a positive count, puts one stack of RARE Tarts on the trays.
    // With 0 units there is no stack for PressStar to find.
    void LaunchTarts(int casesBought, int units) {
        Launch({Dessert(0, "Tart")});
        BuyCases(casesBought);
        if (units > 0) {
            Stack("Tart", RARE, units);
        }
    }
    // Searches by name below `root` only, so a name that several cases share, such as
    // "MinimizeArrow", reaches the button of the case that was passed in.
    void PressIn(GameObject* root, const char* name) {
        ASSERT_NE(root, nullptr) << name;
        Press(root->FindDescendant(name));
    }
    // The tray entry's star: one unit into the first free case.
    void PressStar() {
        // Looked up again at each press rather than kept, since the tray views can be rebuilt in
        // between.
        InventoryItem* tart = EntryOf("Tart", RARE);
        ASSERT_NE(tart, nullptr);
        Press(&tart->starPic->gameObject());
    }
    // Moves the clock past case 0's sale and lets one fixed step notice it.
    void SellCase0() {
        Clock().Set(Case(0).sellTimeAsTicks);
        Steps(1);
    }
};

// What a relaunch must bring back of one case.
struct CaseState {
    bool unlocked, hasItem, minimized;
    Tick start, sale;
    int gems;
    float coins;
    std::string name;
    int quality, itemIndex;
    // What is on screen rather than what is stored: whether LockedGO, EmptyGO, MainGO, ClaimGO and
    // itemGO are shown, in the order in which the snapshot fills them.
    bool locked, empty, selling, claim, item;

    // Compares member by member, so a field added here is covered without further work. The float
    // is compared exactly: the coins must come back as the same value.
    friend bool operator==(const CaseState&, const CaseState&) = default;
};

} // namespace

TEST_F(DisplayCaseTest, CasesAreBoughtInOrderWithCoinsOrConfirmedGems) {
    Launch({Dessert(0, "Tart")});
    EXPECT_FALSE(Case(1).gameObject().displayLayer()->enabled()) << "cases 1 and 2 start invisible";
    EXPECT_EQ(Case(0).CoinCostText->text(), "2500");
    // One coin short, which must leave the case locked. The single coin added next makes the price
    // exact, so the purchase leaves a balance of 0.
    wallet().AddCoins(Case(0).coinCost - 1, true);
    PressIn(Case(0).LockedGO, "BuyCoinsButton");
    EXPECT_FALSE(Case(0).unlocked);
    wallet().AddCoins(1, true);
    PressIn(Case(0).LockedGO, "BuyCoinsButton");
    EXPECT_TRUE(Case(0).unlocked);
    EXPECT_FLOAT_EQ(wallet().GetCoins(), 0);
    EXPECT_TRUE(Shown(Case(0).EmptyGO));
    EXPECT_FALSE(Shown(Case(0).LockedGO));
    EXPECT_EQ(Store().GetInt("Display_Counter_0_unlocked"), 1);
    // Buying case 0 is what makes case 1 visible; case 2 follows in the same way below.
    EXPECT_TRUE(Case(1).gameObject().displayLayer()->enabled());

    wallet().AddGems(Case(1).gemCost - 1, true);
    PressIn(Case(1).LockedGO, "BuyGemsButton");
    EXPECT_NE(Popup("OutOfGemsPopup"), nullptr);
    PressIn(Popup("OutOfGemsPopup"), "CloseButton");
    wallet().AddGems(1, true);
    // Gems are spent in two steps, unlike coins: with enough of them the button only asks, and
    // ConfirmPressed completes the purchase.
    PressIn(Case(1).LockedGO, "BuyGemsButton");
    EXPECT_FALSE(Case(1).unlocked) << "nothing before the confirmation";
    wallet().ConfirmPressed();
    EXPECT_TRUE(Case(1).unlocked);
    EXPECT_EQ(wallet().GetGems(), 0);
    EXPECT_EQ(inventory().numDisplaysPurchased, 2);
    EXPECT_TRUE(Case(2).gameObject().displayLayer()->enabled());
}

TEST_F(DisplayCaseTest, TheStarFillsTheFreeCasesInOrderThenWarnsAndKeepsTheUnit) {
    LaunchTarts(3, 5);
    // A multiplier other than 1 shows that placing ignores it: the stack of 5 goes to 4, 3 and 2,
    // one unit a press.
    inventory().SetMultiplier(25);
    for (int i = 0; i < 3; ++i) {
        PressStar();
        EXPECT_TRUE(Case(i).hasItem) << i;
        EXPECT_EQ(Case(i).Entry()->Name, "Tart");
        EXPECT_EQ(inventory().GetCount("Tart", RARE), 4 - i);
    }
    EXPECT_EQ(inventory().sellMultiplier, 25) << "placing takes one unit and restores the multiplier";
    // No case is free for this fourth press, so the count has to stay at 2.
    PressStar();
    EXPECT_EQ(inventory().GetCount("Tart", RARE), 2);
    PressIn(Popup("DisplayWarning"), "CloseButton");
    Frames(1);
    EXPECT_EQ(Popup("DisplayWarning"), nullptr);
}

TEST_F(DisplayCaseTest, ADessertWhoseRecipeIsGoneStaysOnItsTray) {
    LaunchTarts(1, 0);
    // Built by hand, because the only recipe launched is Tart and this entry needs a name that no
    // recipe has.
    GameObject& view = game().scene().Instantiate(inventory().InventoryItem, nullptr);
    InventoryItem& ghost = *view.GetBehaviour<InventoryItem>();
    ghost.Name = "Ghost";
    ghost.quality = RARE;
    inventory().AddItem("Ghost", RARE, 1);
    log.Expect("Couldn't find an item with the name: Ghost");
    // A placement that fails must leave both sides as they were: the case still empty and the unit
    // still counted on the tray.
    inventory().DisplayItem(ghost);
    EXPECT_FALSE(Case(0).hasItem);
    EXPECT_TRUE(Shown(Case(0).EmptyGO));
    EXPECT_EQ(inventory().GetCount("Ghost", RARE), 1);
}

TEST_F(DisplayCaseTest, ACaseThatSoldWhileTheGameWasClosedShowsItsClaimAndPays) {
    LaunchTarts(1, 1);
    PressStar();
    // Sale time and reward are copied before the restart, so the claim is checked against what
    // placing promised and not against what was loaded.
    const Tick sale = Case(0).sellTimeAsTicks;
    const float reward = Case(0).CoinRewards;
    Relaunch();
    // An hour late on purpose: the claim waits and its reward stays the same.
    Clock().Set(sale + 60 * MINUTE_TICKS);
    Steps(1);
    Display& counter = Case(0);
    EXPECT_TRUE(Shown(counter.ClaimGO));
    EXPECT_TRUE(Shown(counter.itemGO));
    EXPECT_FALSE(Shown(counter.MainGO));
    EXPECT_TRUE(Shown(counter.ClaimGOCoins));
    EXPECT_FALSE(Shown(counter.ClaimGOGems));
    EXPECT_EQ(counter.ClaimAmountText->text(), FinanceMgr::GetCurrencyString(reward));
    EXPECT_TRUE(Shown(inventory().DisplayNotif));
    shell().DisplayClicked(false);
    EXPECT_FALSE(Shown(inventory().DisplayNotif));
    Steps(1);
    EXPECT_TRUE(Shown(inventory().DisplayNotif)) << "a sold case raises the badge again";

    const float coins = wallet().GetCoins();
    PressIn(counter.ClaimGO, "ClaimButton");
    EXPECT_FLOAT_EQ(wallet().GetCoins(), coins + reward);
    EXPECT_FALSE(counter.hasItem);
    EXPECT_TRUE(Shown(counter.EmptyGO));
    EXPECT_FALSE(Shown(counter.ClaimGO));
    EXPECT_FALSE(Shown(inventory().DisplayNotif));
    // The claim is stored at once, without another step. A value left at 1 would bring the paid
    // dessert back at the next launch.
    EXPECT_EQ(Store().GetInt(counter.KeyOf("hasItem")), 0);
}

TEST_F(DisplayCaseTest, AGemSalePaysGemsAndShowsTheGemIcon) {
    LaunchTarts(1, 1);
    PressStar();
    // Placing draws the reward itself, so both fields are overwritten after it and before the
    // sale. Coins go to 0 because a sale pays in one currency.
    Case(0).GemRewards = 3;
    Case(0).CoinRewards = 0;
    SellCase0();
    EXPECT_TRUE(Shown(Case(0).ClaimGOGems));
    EXPECT_FALSE(Shown(Case(0).ClaimGOCoins));
    EXPECT_EQ(Case(0).ClaimAmountText->text(), "3");
    const int gems = wallet().GetGems();
    PressIn(Case(0).ClaimGO, "ClaimButton");
    EXPECT_EQ(wallet().GetGems(), gems + 3);
}

TEST_F(DisplayCaseTest, TakingBackASoldDessertReturnsItUnpaidAndLeavesNoClaimBehind) {
    LaunchTarts(1, 1);
    PressStar();
    inventory().ShowDisplayRemove(0);
    PressIn(Popup("DisplayRemoveConfirm"), "CancelButton");
    // Cancelling resets the remembered case to -1, so no removal stays pending, and the dessert
    // remains in its case.
    EXPECT_EQ(inventory().removeDisplayID, -1);
    EXPECT_TRUE(Case(0).hasItem);
    // Selling first puts the claim on screen. Taking the dessert back must then hide it, or the
    // player could have both the dessert and its reward.
    SellCase0();
    ASSERT_TRUE(Shown(Case(0).ClaimGO));
    const float coins = wallet().GetCoins();
    inventory().ShowDisplayRemove(0);
    PressIn(Popup("DisplayRemoveConfirm"), "ConfirmButton");
    EXPECT_EQ(inventory().GetCount("Tart", RARE), 1);
    EXPECT_NE(EntryOf("Tart", RARE), nullptr) << "the tray view was rebuilt";
    EXPECT_FLOAT_EQ(wallet().GetCoins(), coins);
    EXPECT_FALSE(Shown(Case(0).ClaimGO)) << "no reward left to press";
    EXPECT_TRUE(Shown(Case(0).EmptyGO));

    // Uses the same case again: the amount must come from the new sale and not be left over from
    // the one taken back.
    PressStar();
    Case(0).GemRewards = 2;
    Case(0).CoinRewards = 0;
    SellCase0();
    EXPECT_EQ(Case(0).ClaimAmountText->text(), "2") << "the next sale fills its own claim";
}

TEST_F(DisplayCaseTest, FoldingMovesTheLegendAndTheTraysUpBy115) {
    LaunchTarts(0, 1);
    InventoryMgr& trays = inventory();
    const float y0 = trays.InitialLocalY;
    // A visible unfolded case takes 145, and the legend stands 50 above the end of the cases: y0 -
    // 95 with one case, y0 - 385 with three.
    EXPECT_EQ(trays.Legend->localPosition().y, y0 - 145 + 50) << "only case 0 takes room";
    wallet().AddCoins(Case(0).coinCost + Case(1).coinCost, true);
    // With cases 0 and 1 bought the locked case 2 shows as well, so three cases take room from
    // here on.
    trays.PurchaseDisplay(0);
    trays.PurchaseDisplay(1);
    PressStar();
    const float legend = trays.Legend->localPosition().y;
    EXPECT_EQ(legend, y0 - 3 * 145 + 50);
    PressIn(&Case(0).gameObject(), "MinimizeArrow");
    EXPECT_TRUE(Case(0).minimized);
    EXPECT_EQ(Store().GetInt("Display+ 0Minimized"), 1);
    EXPECT_EQ(Case(0).Body->localScale(), Display::MinimizedScale);
    EXPECT_EQ(Case(0).MinimizeArrow->color(), Display::GreenColor) << "it holds a dessert";
    // A folded case takes 30 instead of 145, so what lies below it moves up by 145 - 30 = 115.
    // Case 1, directly below, ends up at y0 - 30.
    EXPECT_EQ(trays.Legend->localPosition().y, legend + 115);
    EXPECT_EQ(Case(1).gameObject().localPosition().y, y0 - 30);
    ASSERT_FALSE(trays.EmptyTrays.empty());
    // Two full cases and a folded one, less 30, come to 290; with the further 85 the first empty
    // tray stands at y0 - 375.
    EXPECT_EQ(trays.EmptyTrays[0]->localPosition().y, y0 - (2 * 145 + 30 - 30) - 85);

    PressIn(&Case(1).gameObject(), "MinimizeArrow");
    Steps(1);
    EXPECT_TRUE(Shown(Case(0).ProgressHeaderObject));
    EXPECT_FALSE(Shown(Case(1).ProgressHeaderObject)) << "an empty folded case hides its header";
    PressIn(&Case(0).gameObject(), "MinimizeArrow");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt("Display+ 0Minimized", -1), 0);
    EXPECT_EQ(Case(0).Body->localScale(), Display::MaximizedScale);
    // Two folds had raised the legend by 230; unfolding case 0 takes 115 of that back.
    EXPECT_EQ(trays.Legend->localPosition().y, legend + 115) << "case 1 is still folded";
}

TEST_F(DisplayCaseTest, EveryStateOfACaseSurvivesARestart) {
    const auto snapshot = [this] {
        const Display& c = Case(0);
        // Entry is dereferenced for locked and empty cases too, so it must never be null. Its
        // fields count only while hasItem is set; otherwise fixed values stand in for them on both
        // sides of the comparison.
        const InventoryItem& entry = *c.Entry();
        return CaseState{c.unlocked,
                         c.hasItem,
                         c.minimized,
                         c.StartTimeAsTicks,
                         c.sellTimeAsTicks,
                         c.GemRewards,
                         c.CoinRewards,
                         c.hasItem ? entry.Name : "",
                         c.hasItem ? entry.quality : 0,
                         c.hasItem ? entry.ItemIndex : 0,
                         Shown(c.LockedGO),
                         Shown(c.EmptyGO),
                         Shown(c.MainGO),
                         Shown(c.ClaimGO),
                         Shown(c.itemGO)};
    };
    struct Row {
        const char* name;
        int bought;
        bool placed, sold, folded, gems;
    };
    const Row rows[] = {
        {"locked", 0, false, false, false, false},
        {"empty", 1, false, false, false, false},
        {"selling", 1, true, false, false, false},
        {"sold", 1, true, true, false, false},
        {"folded, selling gems", 1, true, false, true, true},
    };
    for (const Row& c : rows) {
        // Without this the cases bought for one row would still be there in the next.
        ClearSave();
        LaunchTarts(c.bought, 1);
        if (c.placed) {
            PressStar();
        }
        if (c.gems) {
            Case(0).GemRewards = 4;
            Case(0).CoinRewards = 0;
            // Writing the fields directly does not store them. Without Save the relaunch would
            // bring back the reward drawn at placing.
            Case(0).Save();
        }
        if (c.folded) {
            Case(0).Minimize();
        }
        if (c.sold) {
            SellCase0();
        }
        Steps(1);
        // The same time is set again after the restart, so both snapshots see one instant and a
        // selling case has not sold in between.
        const Tick now = Clock().LocalNow();
        const CaseState before = snapshot();
        const int bought = inventory().numDisplaysPurchased;
        Relaunch();
        Clock().Set(now);
        Steps(1);
        EXPECT_TRUE(snapshot() == before) << c.name;
        EXPECT_EQ(inventory().numDisplaysPurchased, bought) << c.name;
    }
}

TEST_F(DisplayCaseTest, AStoredDessertOfAMissingRecipeIsLoggedAndKeepsSelling) {
    LaunchTarts(1, 1);
    PressStar();
    log.Expect("Couldn't find an item with the name: Tart");
    log.Expect("couldn't find item to load of :Tart for the display case");
    // Launches on the same save, without ClearSave, but with Pie as the only recipe, so the stored
    // Tart no longer matches anything. The case still counts as filled and goes on selling.
    Launch({Dessert(0, "Pie")});
    EXPECT_TRUE(Case(0).hasItem);
    EXPECT_TRUE(Shown(Case(0).MainGO));
}

TEST(DisplayCaseSqlite, ASellingCaseComesBackFromTheSqliteStore) {
    // The process id keeps test processes that run side by side from sharing a file; the remove
    // below clears what an earlier run may have left.
    const auto path = std::filesystem::temp_directory_path() / ("crumb-display-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(path);
    TestLog log;
    Log logger(log.Sink());
    ContentLibrary content;
    content.Add<TaskSO>("Tasks", {Dessert(0, "Tart")});
    // One run of the game on the database file, its first frame done; `play` acts on its cases.
    const auto run = [&](const std::function<void(Game&, InventoryMgr&)>& play) {
        // Store, platform and game live only inside this call and are destroyed in reverse order
        // at its end, so the second run opens the file anew and can know only what was written to
        // it.
        SqliteStoreBackend backend(path, logger);
        MemoryPlatform platform(backend, log.Sink());
        Game game(platform.services(), content);
        SceneScope scope(game.scene());
        game.Frame(1.0 / 60);
        play(game, InventoryMgr::Instance());
    };
    Tick sale = 0;
    float reward = 0;
    run([&](Game& game, InventoryMgr& trays) {
        FinanceMgr::Instance().AddCoins(trays.Displays[0]->coinCost, true);
        trays.PurchaseDisplay(0);
        trays.AddItem("Tart", EPIC, 2);
        trays.UpdateInventory();
        // The one stack added is the first entry of the list, once UpdateInventory has built the
        // tray views.
        trays.DisplayItem(*trays.InventoryList.at(0)->GetBehaviour<InventoryItem>());
        game.Frame(1.0 / 60);
        sale = trays.Displays[0]->sellTimeAsTicks;
        // An epic sale may pay coins or gems. The unused one is 0, so the sum is the reward
        // whichever was drawn.
        reward = trays.Displays[0]->CoinRewards + static_cast<float>(trays.Displays[0]->GemRewards);
    });
    run([&](Game&, InventoryMgr& trays) {
        const Display& counter = *trays.Displays[0];
        EXPECT_TRUE(counter.hasItem);
        EXPECT_EQ(counter.sellTimeAsTicks, sale);
        EXPECT_FLOAT_EQ(counter.CoinRewards + static_cast<float>(counter.GemRewards), reward);
        EXPECT_EQ(counter.Entry()->Name, "Tart");
        EXPECT_EQ(counter.Entry()->quality, EPIC);
        EXPECT_EQ(trays.GetCount("Tart", EPIC), 1);
    });
    log.Verify();
    // SQLite can keep "-wal" and "-shm" files beside the database, so they are removed with it.
    // Removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
}
