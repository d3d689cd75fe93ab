#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Button.h"
#include "frame/view/Text.h"
#include "inventory/Display.h"
#include "inventory/InventoryMgr.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

// The saved store is a file format: the same play must leave the same keys with the same bytes,
// whatever the code that writes them looks like. The golden file was written by the code as it
// stood before the station kept its own saved fields; rewrite it (CRUMB_WRITE_GOLDEN=1) only for
// a change that means to alter the save.

namespace {

const std::string GOLDEN = std::string(CRUMB_TEST_DIR) + "/golden/SavedStoreAfterPlay.txt";

std::string Dump(const std::map<std::string, StoreValue>& values) {
    std::ostringstream out;
    for (const auto& [key, value] : values) {
        out << key << ' ';
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out << "int " << *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            char text[64];
            std::snprintf(text, sizeof text, "%a", static_cast<double>(*f));
            out << "float " << text;
        } else {
            out << "text " << std::get<std::string>(value);
        }
        out << '\n';
    }
    return out.str();
}

class SavedStoreGoldenTest : public BakeryTest {
protected:
    // What a relaunch shows on every station.
    std::string StationTexts() {
        std::ostringstream out;
        for (const auto* map : {&book().Tasks, &book().GiftTasks, &book().EventTasks}) {
            for (const auto& [index, station] : *map) {
                out << station->NameTxt->text() << " | " << station->Value->text() << " | "
                    << station->TimeTxt->text() << " | " << station->LVLText->text() << " | "
                    << station->CostText->text() << " | " << station->UpgradeButtonTxt->text() << " | "
                    << station->GoButton->button()->interactable() << station->SellButton->button()->interactable()
                    << '\n';
            }
        }
        return out.str();
    }

    // Regular, gift and event stations played through bakes, sales, level-ups, a purchase, staff,
    // the belt, a boost, options, collapsing and a display case.
    void Play() {
        TaskSO gift = Recipe(3, 3);
        gift.Name = "Gift3";
        gift.group = TaskGroup::GIFT;
        gift.GiftChance = 10;
        gift.DependencyTaskID = -1;
        TaskSO event = gift;
        event.id = 4;
        event.SortID = 4;
        event.Name = "Event4";
        event.group = TaskGroup::WINTER;
        Launch({Recipe(0), Recipe(1), Recipe(2)}, {gift}, {event});
        wallet().AddCoins(5000, true);
        Task& first = Station(0);
        for (int sale = 0; sale < 4; ++sale) {
            BakeBatch(first);
            first.SellButton->button()->Press();
            Frames(3);
        }
        first.BuyWorker(1);
        first.onHireClicked();
        first.BuyWorker(2);
        first.onHireClicked();
        first.HireDistributor();
        first.Boost();
        first.taskSettings[2] = TRAY;
        first.Save();
        Frames(200);
        Task& second = Station(1);
        second.ForceUpdate();
        second.PurchaseUnlock();
        BakeBatch(second);
        second.Minimize(true);
        Gift(0).Purchased = true;
        Gift(0).Save();
        BakeBatch(Gift(0));
        Event(0).Purchased = true;
        Event(0).Save();
        InventoryMgr& inventory = InventoryMgr::Instance();
        inventory.AddItem("Recipe0", 2, 3);
        inventory.UpdateInventory();
        Display& display = *inventory.Displays.at(0);
        wallet().AddCoins(display.coinCost, true);
        inventory.PurchaseDisplay(0);
        Frames(120);
    }
};

} // namespace

TEST_F(SavedStoreGoldenTest, APlayAndARelaunchLeaveTheSameSavedStore) {
    Play();
    std::string dump = "# after the play\n" + Dump(backend.committed());
    Relaunch();
    dump += "# the stations right after the relaunch\n" + StationTexts();
    Frames(60);
    dump += "# after a relaunch and a second of play\n" + Dump(backend.committed());
    if (std::getenv("CRUMB_WRITE_GOLDEN")) {
        std::ofstream(GOLDEN) << dump;
    }
    std::ifstream file(GOLDEN);
    ASSERT_TRUE(file) << GOLDEN;
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(dump, golden.str());
}
