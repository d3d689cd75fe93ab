/*
 * Checks the baking trays: how stacks take and free them, what selling pays, what the next tray
 * costs and where the views are laid out. A stack is one dessert at one quality and holds one tray
 * however many units it has. Tests change stacks or tray counts, then compare three things that
 * must agree: the values in memory, the keys in the store and the views made by the last rebuild.
 * Values meant to come from a save are written before Launch, and an entry fetched before a
 * rebuild should be fetched again after it.
 */
#include "frame/view/Button.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "shell/GameMgr.h"
#include "tests/inventory/InventoryFixture.h"
#include "wallet/FinanceMgr.h"

#include <cstdint>

namespace {

using TrayTest = InventoryTest;

} // namespace

TEST_F(TrayTest, ANewGameHasOneEmptyTrayAndTheBuyTileAfterIt) {
    Launch({Dessert(0, "Tart")});
    EXPECT_EQ(inventory().numBakingTrays, 1);
    EXPECT_EQ(inventory().TrayCoinPrice->text(), "25");
    EXPECT_TRUE(inventory().InventoryList.empty());
    // Tray slots begin at 3, after the row of the display case, and the buy tile takes the slot
    // after the last tray. With one tray that is slot 4, one column of 85 to the right: 55 + 85 =
    // 140.
    ASSERT_EQ(inventory().EmptyTrays.size(), 1u);
    // Slot 3 is column 0 of row 1, below the one case shown (145 high, less the grid's 30).
    const float firstRow = inventory().InitialLocalY - (145 - 30) - 85;
    EXPECT_EQ(inventory().EmptyTrays[0]->localPosition(), (Vec3{55, firstRow, 0}));
    EXPECT_EQ(inventory().LockedTray->localPosition(), (Vec3{140, firstRow, 0}));
}

TEST_F(TrayTest, WithItsOnlyTrayTakenANewStackIsRefusedAndWritesNothing) {
    Launch({Dessert(0, "Tart")});
    inventory().AddItem("Tart", RARE, 1);
    // The same dessert at another quality is a new stack and would need a second tray. The refusal
    // has to come before any write, or the save would hold units that own no tray.
    inventory().AddItem("Tart", EPIC, 1);
    EXPECT_EQ(inventory().GetCount("Tart", EPIC), 0);
    EXPECT_FALSE(Store().HasKey("Inventory_Tart_4"));
    // Joining an existing stack needs no free tray, so this succeeds with the trays full and
    // leaves the occupied count at 1.
    inventory().AddItem("Tart", RARE, 1);
    EXPECT_EQ(inventory().GetCount("Tart", RARE), 2);
    EXPECT_EQ(Store().GetInt("Inventory_Tart_3"), 2);
    EXPECT_EQ(Store().GetInt("Inventory_OccupiedTrays"), 1);
    EXPECT_EQ(inventory().numOccupiedBakingTrays, 1);
}

TEST_F(TrayTest, ClearingAStackFreesItsTrayOnlyWhenItHeldUnits) {
    Launch({Dessert(0, "Tart"), Dessert(1, "Pie")});
    inventory().AddItem("Tart", RARE, 3);
    // If clearing an empty stack lowered the count, it would drop to 0 and the Pie below would get
    // a tray that Tart still holds.
    inventory().ClearItems("Tart", EPIC);
    EXPECT_EQ(inventory().numOccupiedBakingTrays, 1) << "an empty stack holds no tray to give back";
    inventory().AddItem("Pie", RARE, 1);
    EXPECT_EQ(inventory().GetCount("Pie", RARE), 0) << "the only tray is still Tart's";
    inventory().ClearItems("Tart", RARE);
    EXPECT_EQ(inventory().GetCount("Tart", RARE), 0);
    // The default of -1 tells a written 0 from a missing key: clearing stores the zero and doesn't
    // drop the entry.
    EXPECT_EQ(Store().GetInt("Inventory_Tart_3", -1), 0);
    EXPECT_EQ(Store().GetInt("Inventory_OccupiedTrays"), 0);
}

TEST_F(TrayTest, SellingPaysTheUnitsTakenAndUsingUpAStackFreesItsTray) {
    struct Row {
        int multiplier, stack, sold;
    };
    // The first row asks for 100 but has 7, so the sale stops at the stack: 7 * 24 = 168 coins.
    // The second sells 5 of 12 for 120 and leaves 7. The 24 is the cost of 4 times six for RARE.
    for (const Row c : {Row{100, 7, 7}, Row{5, 12, 5}}) {
        ClearSave();
        Launch({Dessert(0, "Tart")});
        inventory().SetMultiplier(c.multiplier);
        InventoryItem* tart = Stack("Tart", RARE, c.stack);
        ASSERT_NE(tart, nullptr);
        const float before = wallet().GetCoins();
        Press(tart->SellBtn);
        const int left = c.stack - c.sold;
        EXPECT_FLOAT_EQ(wallet().GetCoins(), before + static_cast<float>(c.sold) * 24) << c.stack;
        EXPECT_EQ(inventory().GetCount("Tart", RARE), left);
        EXPECT_EQ(Store().GetInt("Inventory_Tart_3"), left);
        if (left == 0) {
            EXPECT_TRUE(inventory().InventoryList.empty());
            EXPECT_EQ(inventory().numOccupiedBakingTrays, 0);
            EXPECT_EQ(inventory().EmptyTrays.size(), 1u);
            EXPECT_EQ(shell().targetSlideX, GameMgr::DISPLAY_POS) << "the used-up stack brings the screen back";
        } else {
            // Looked up again because tart belongs to the rebuild before the sale.
            ASSERT_NE(EntryOf("Tart", RARE), nullptr);
            EXPECT_EQ(EntryOf("Tart", RARE)->AmountTxt->text(), "7");
            EXPECT_EQ(shell().targetSlideX, GameMgr::TASK_POS);
        }
    }
}

TEST_F(TrayTest, EachMultiplierButtonLightsItselfAndAnOtherAmountLightsNone) {
    Launch({Dessert(0, "Tart")});
    InventoryMgr& trays = inventory();
    // Runs parallel to selects: the button at each index must set the amount at the same index.
    Image* const buttons[] = {trays.buttonOne, trays.buttonTwentyFive, trays.buttonFive, trays.buttonOneHundred};
    // The x5 button is buttonTwentyFive and the x25 button buttonFive.
    const int selects[] = {1, 5, 25, 100};
    for (std::size_t pressed = 0; pressed < 4; ++pressed) {
        Press(&buttons[pressed]->gameObject());
        EXPECT_EQ(trays.sellMultiplier, selects[pressed]);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->color(), i == pressed ? InventoryMgr::SelectedColor : InventoryMgr::IdleColor);
        }
    }
    // No button stands for 10, so all four go idle, yet the amount still applies to sales: 15 - 10
    // leaves 5.
    trays.SetMultiplier(10);
    for (Image* button : buttons) {
        EXPECT_EQ(button->color(), InventoryMgr::IdleColor);
    }
    InventoryItem* tart = Stack("Tart", RARE, 15);
    ASSERT_NE(tart, nullptr);
    Press(tart->SellBtn);
    EXPECT_EQ(trays.GetCount("Tart", RARE), 5);
}

TEST_F(TrayTest, AnEntryIsPricedAndTintedByItsQuality) {
    Launch({Dessert(0, "Tart", 40)});
    struct Row {
        int quality;
        float cost;
        const char* price;
        Color color;
    };
    // With a cost of 40 the factors are 2, 6, 12 and 25. COMMON has to follow LEGENDARY, since the
    // 1000 it expects is left over from that row.
    const Row rows[] = {
        {UNCOMMON, 80, "80", {0.3f, 1, 0.3f, 1}},
        {RARE, 240, "240", {0, 0.5f, 1, 1}},
        {EPIC, 480, "480", {0.85f, 0, 0.65f, 1}},
        {LEGENDARY, 1000, "1k", {1, 0.6f, 0, 1}},
        // Any other quality keeps the last price and shows no colour.
        {COMMON, 1000, "1k", {0, 0, 0, 0}},
    };
    // One view is filled again for each row instead of a new one being made, which is what lets
    // the last row see the earlier price.
    GameObject& view = game().scene().Instantiate(inventory().InventoryItem, nullptr);
    const InventoryItem& entry = *view.GetBehaviour<InventoryItem>();
    for (const Row& row : rows) {
        inventory().PopulateItemStats(view, Station(0), row.quality);
        EXPECT_EQ(entry.quality, row.quality);
        EXPECT_FLOAT_EQ(entry.Cost, row.cost) << row.quality;
        EXPECT_EQ(entry.CostTxt->text(), row.price);
        EXPECT_EQ(entry.SpecialBG->color(), row.color);
        EXPECT_EQ(entry.mainPic->outline(), row.color);
    }
    EXPECT_EQ(entry.Name, "Tart");
    EXPECT_EQ(entry.mainPic->picture(), Station(0).taskData->MainPic);
}

TEST_F(TrayTest, TraysCostTheFourthPowerOfTheCountTimesTwentyFive) {
    Launch({Dessert(0, "Tart")});
    // The price is 25 * n^4 for the trays already owned: three trays give 25 * 81 = 2025, ten give
    // 250000.
    const std::int64_t prices[] = {25, 400, 2025, 6400, 15625, 32400, 60025, 102400, 164025, 250000};
    for (int n = 1; n <= 10; ++n) {
        inventory().numBakingTrays = n;
        EXPECT_EQ(inventory().TrayPrice(), prices[n - 1]) << n << " trays";
    }
    // 100^4 is 100000000, and times 25 that is 2500000000, above the 32-bit limit of 2147483647.
    // The power has to be worked out in 64 bits, not just returned that way.
    inventory().numBakingTrays = 100;
    EXPECT_EQ(inventory().TrayPrice(), std::int64_t{2500000000}) << "past the 32-bit range";
}

TEST_F(TrayTest, ExactlyTheTrayPriceBuysTheFourthTray) {
    platform.store().SetInt("numBakingTrays", 3);
    Launch({Dessert(0, "Tart")});
    EXPECT_EQ(inventory().TrayCoinPrice->text(), FinanceMgr::GetCurrencyString(2025));
    // One coin below 2025 must be refused, and the single coin added later must be enough, so the
    // wallet may equal the price. The popup stays up after the refusal, and the second press uses
    // it as it is.
    wallet().AddCoins(2024, true);
    Press(inventory().LockedTray);
    EXPECT_TRUE(Shown(inventory().BakingSheetPopup));
    Press(inventory().BakingSheetPopup->FindDescendant("BuyCoinsButton"));
    EXPECT_EQ(inventory().numBakingTrays, 3) << "1 coin short";
    wallet().AddCoins(1, true);
    Press(inventory().BakingSheetPopup->FindDescendant("BuyCoinsButton"));
    EXPECT_FLOAT_EQ(wallet().GetCoins(), 0);
    EXPECT_EQ(inventory().numBakingTrays, 4);
    EXPECT_EQ(Store().GetInt("numBakingTrays"), 4);
    EXPECT_EQ(inventory().TrayCoinPrice->text(), FinanceMgr::GetCurrencyString(6400));
    EXPECT_FALSE(Shown(inventory().BakingSheetPopup));
    EXPECT_EQ(inventory().EmptyTrays.size(), 4u);
}

TEST_F(TrayTest, ADriftedOccupiedCountIsPutRightByTheNextRebuild) {
    platform.store().SetInt("numBakingTrays", 2);
    platform.store().SetInt("Inventory_Tart_3", 2);
    // The save claims two taken trays but holds only one stack. The rebuild counts the stacks it
    // finds and writes the result back, so the stored count can't drift for good.
    platform.store().SetInt("Inventory_OccupiedTrays", 2);
    Launch({Dessert(0, "Tart")});
    EXPECT_EQ(inventory().numOccupiedBakingTrays, 1) << "the start-up layout rebuilt the view";
    EXPECT_EQ(Store().GetInt("Inventory_OccupiedTrays"), 1);
    // A negative count is put right the same way, this time in a running game; 2 trays less 1
    // stack leave one empty tray.
    inventory().numOccupiedBakingTrays = -1;
    inventory().UpdateInventory();
    EXPECT_EQ(inventory().numOccupiedBakingTrays, 1);
    EXPECT_EQ(inventory().EmptyTrays.size(), 1u);
}

TEST_F(TrayTest, StacksAndTraysSurviveARestartInRecipeListOrder) {
    // The list shows Pie first.
    std::vector<TaskSO> menu{Dessert(0, "Tart"), Dessert(1, "Pie")};
    menu[0].SortID = 1;
    menu[1].SortID = 0;
    Launch(menu);
    // Exactly the second and third tray: 25 + 400 = 425.
    wallet().AddCoins(425, true);
    inventory().PurchaseBakingSheet();
    inventory().PurchaseBakingSheet();
    // EPIC goes in before UNCOMMON on purpose. The entries must come out by SortID and then by
    // rising quality, not in the order they were added.
    inventory().AddItem("Tart", EPIC, 1);
    inventory().AddItem("Tart", UNCOMMON, 2);
    inventory().AddItem("Pie", LEGENDARY, 3);
    Relaunch();
    EXPECT_EQ(inventory().numBakingTrays, 3);
    std::vector<std::pair<std::string, int>> shown;
    for (const InventoryItem* entry : Entries()) {
        shown.emplace_back(entry->Name, entry->amount);
    }
    // The amounts 3, 2 and 1 all differ, so each one also identifies its stack; the two Tart
    // entries couldn't be told apart by name.
    const std::vector<std::pair<std::string, int>> expected{{"Pie", 3}, {"Tart", 2}, {"Tart", 1}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Entries()[1]->quality, UNCOMMON);
    EXPECT_TRUE(inventory().EmptyTrays.empty());
    EXPECT_EQ(inventory().LockedTray->localPosition().x, 55) << "slot 6 starts row 2";
}

// A rebuild makes or removes only the difference in empty trays: the views of the others stay,
// each moved to its slot, so a rebuild costs the same with many trays as with few.
TEST_F(TrayTest, ARebuildKeepsTheEmptyTrayViewsAndMovesThemToTheirSlots) {
    platform.store().SetInt("numBakingTrays", 4);
    Launch({Dessert(0, "Tart")});
    // A copy of the pointers, so that the views can be compared by identity after the rebuild
    // changes the list.
    const std::vector<GameObject*> before = inventory().EmptyTrays;
    ASSERT_EQ(before.size(), 4u);
    // The new stack takes slot 3, which pushes the first empty tray to slot 4. The total stays at
    // four, so the buy tile remains at slot 7.
    Stack("Tart", RARE, 2);
    ASSERT_EQ(inventory().EmptyTrays.size(), 3u);
    EXPECT_EQ(inventory().EmptyTrays[0], before[0]);
    EXPECT_EQ(inventory().EmptyTrays[0]->localPosition(), inventory().SlotPosition(3 + 1)) << "one slot on";
    EXPECT_EQ(inventory().LockedTray->localPosition(), inventory().SlotPosition(3 + 4));
}
