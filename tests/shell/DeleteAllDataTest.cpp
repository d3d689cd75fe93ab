/*
 * Presses the delete button of the settings popup and answers its confirmation, once with cancel
 * and once with confirm. LaunchPlayedBakery builds the state to lose and opens the settings; the
 * outcome is then read from the store, the wallet, the recorded notifications and the scene. A
 * frame runs between a press and the look at the popups or the rebuilt scene.
 */
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Button.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"
#include "shell/SettingsMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <string>

namespace {

class DeleteAllDataTest : public BakeryTest {
protected:
    // A bakery with something to lose: coins, a punch clock upgrade, both notifications pending.
    void LaunchPlayedBakery() {
        // Stored before Launch so that the game starts with them. Level 3 and volume 0.1 differ
        // from the 1 and 0.5 expected after the deletion, which makes the reset visible.
        platform.store().SetInt("PunchClockLVL", 3);
        platform.store().SetFloat("volume", 0.1f);
        Launch({Recipe(0)});
        wallet().AddCoins(500, true);
        NotificationManager::Instance().SetTimedDisplayNotification(20);
        NotificationManager::Instance().ResetWorkersNotification();
        shell().SettingsClicked();
        Frames(1);
    }
    GameObject* Confirmation() { return game().scene().Find("DeleteAllDataConfirm"); }
    void Press(GameObject& popup, const std::string& name) { popup.Child("Box")->Child(name)->button()->Press(); }
};

} // namespace

TEST_F(DeleteAllDataTest, DeletingAsksOnceMoreAndKeepingItChangesNothing) {
    LaunchPlayedBakery();
    Press(*shell().SettingPopupInst.get(), "DeleteAllDataButton");
    Frames(1);
    GameObject* confirmation = Confirmation();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(platform.store().GetFloat("coins"), 500) << "nothing is erased before the second answer";
    Press(*confirmation, "CancelButton");
    Frames(1);
    EXPECT_FALSE(Confirmation());
    EXPECT_EQ(wallet().GetCoins(), 500);
    EXPECT_EQ(platform.notifications.scheduled.size(), 2u);
}

TEST_F(DeleteAllDataTest, ConfirmedItCancelsBothNotificationsAndStartsANewBakery) {
    LaunchPlayedBakery();
    Press(*shell().SettingPopupInst.get(), "DeleteAllDataButton");
    Frames(1);
    Press(*Confirmation(), "ConfirmButton");
    EXPECT_TRUE(platform.notifications.scheduled.empty()) << "neither notification may come for the old bakery";
    // A write of the old bakery after the answer, as its stations may still make in that frame.
    platform.store().SetFloat("coins", 500);
    // The store is checked after this frame, so the late write of 500 coins above has to be gone
    // as well; erasing at the press alone would leave it behind.
    Frames(1);

    // The launch is the first load and the deletion the second.
    EXPECT_EQ(game().scene().loadCount(), 2) << "the game scene was rebuilt";
    KeyValueStore& store = platform.store();
    for (const char* key : {"coins", "PunchClockLVL", "LastNotifTime"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    EXPECT_EQ(wallet().GetCoins(), 0);
    EXPECT_EQ(shell().PunchClockLVL, 1);
    EXPECT_EQ(shell().GetCurrentScreenIndex(), 0);
    EXPECT_EQ(SettingsMgr::Instance().GetVolume(), 0.5f);
    EXPECT_FALSE(Confirmation());
}
