#include "shell/GameMgr.h"
#include "shell/SaveMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr std::int32_t INT_MAX_ = std::numeric_limits<std::int32_t>::max();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A saved game edited or damaged out of every range: the wallet, the shell, the trays and a
// display case. Each such value loads as the nearest sound one (or the default) with one log
// line naming it, and the rest of the save loads as it stands.
class HostileSaveTest : public InventoryTest {
protected:
    struct Row {
        const char* key;
        StoreValue saved;
        std::function<double(HostileSaveTest&)> loaded;
        double expected;
    };

    static std::vector<Row> Rows() {
        return {
            {"coins", -1e30f, [](auto& t) { return t.wallet().GetCoins(); }, 0},
            {"gems", INT_MAX_, [](auto& t) { return t.wallet().GetGems(); }, FinanceMgr::MAX_GEMS},
            {"PunchClockLVL", -100, [](auto& t) { return t.shell().PunchClockLVL; }, 1},
            {"TimesPrestiged", 500000000, [](auto& t) { return t.shell().TimesPrestiged; },
             GameMgr::MAX_TIMES_PRESTIGED},
            {"numBakingTrays", INT_MAX_, [](auto& t) { return t.inventory().numBakingTrays; },
             InventoryMgr::MAX_BAKING_TRAYS},
            {"Inventory_Tart_3", -7, [](auto& t) { return t.inventory().GetCount("Tart", RARE); }, 0},
            {"Display_Counter_0_sellTimeAsTicks", std::string("-9223372036854775808"),
             [](auto& t) { return static_cast<double>(t.Case(0).sellTimeAsTicks); }, 0},
            {"Display_Counter_0_StartTimeAsTicks", std::string("9223372036854775807"),
             [](auto& t) { return static_cast<double>(t.Case(0).StartTimeAsTicks); }, 0},
            {"Display_Counter_0_GemRewards", INT_MAX_, [](auto& t) { return t.Case(0).GemRewards; }, 1'000'000},
            {"Display_Counter_0_CoinRewards", NOT_A_NUMBER, [](auto& t) { return t.Case(0).CoinRewards; }, 0},
            {"Display_Counter_0_DisplayedItemquality", 99, [](auto& t) { return t.Case(0).Entry()->quality; },
             LEGENDARY},
            {"Display_Counter_0_DisplayedItemIndex", -4, [](auto& t) { return t.Case(0).Entry()->ItemIndex; }, 0},
        };
    }

    void SaveSoundDisplayCase() {
        KeyValueStore& store = platform.store();
        store.SetInt("Display_Counter_0_unlocked", 1);
        store.SetInt("Display_Counter_0_hasItem", 1);
        store.SetString("Display_Counter_0_DisplayedItemName", "Tart");
        store.SetFloat("Display_Counter_0_rewardMultiplier", 1);
        store.SetFloat("Display_Counter_0_speedMultiplier", 1);
    }
};

} // namespace

TEST_F(HostileSaveTest, ValuesOutOfRangeLoadAsTheNearestSoundOneWithOneLineEach) {
    SaveSoundDisplayCase();
    for (const Row& row : Rows()) {
        platform.store().SetValue(row.key, row.saved);
        log.Expect(std::string("Saved \"") + row.key + "\"");
    }
    Launch({Dessert(0, "Tart")});
    for (const Row& row : Rows()) {
        EXPECT_EQ(row.loaded(*this), row.expected) << row.key;
        const auto lines = std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.find(std::string("Saved \"") + row.key + "\"") != std::string::npos;
        });
        EXPECT_EQ(lines, 1) << row.key;
    }
    EXPECT_EQ(Case(0).Entry()->Name, "Tart") << "the sound fields of the same case load as saved";
    EXPECT_EQ(shell().MaxLevel, 5 + 5 * GameMgr::MAX_TIMES_PRESTIGED);
}

// Gains past a wallet's or a stack's limit are kept at it rather than wrapping round.
TEST_F(HostileSaveTest, GainsStopAtTheLimitInsteadOfWrapping) {
    platform.store().SetInt("gems", FinanceMgr::MAX_GEMS - 1);
    Launch({Dessert(0, "Tart")});
    wallet().AddGems(INT_MAX_, true);
    EXPECT_EQ(wallet().GetGems(), FinanceMgr::MAX_GEMS);
    inventory().AddItem("Tart", RARE, InventoryMgr::MAX_STACK_UNITS);
    inventory().AddItem("Tart", RARE, INT_MAX_);
    EXPECT_EQ(inventory().GetCount("Tart", RARE), InventoryMgr::MAX_STACK_UNITS);
}

// A stamp before any date loads as tick 0: the time away is a long one, capped, not a
// difference that overflows into nothing.
TEST_F(HostileSaveTest, AStampOutOfRangeKeepsTheTimeArithmeticSound) {
    log.Expect("Saved \"timeTick\"");
    platform.store().SetString("timeTick", "-9223372036854775808");
    Launch({Dessert(0, "Tart")});
    Station(0).WorkerHired = {true, true, false};
    SaveMgr::Instance().versionChecked = true;
    SaveMgr::Instance().ProcessTime("Tue, 22 Dec 2026 09:00:00 GMT");
    EXPECT_EQ(platform.store().GetInt("OfflinetimeDiff"), 480);
}
