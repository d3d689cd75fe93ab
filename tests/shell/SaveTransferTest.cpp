/*
 * Checks that a save can leave the bakery as text, come back in, and be restored from a backup.
 * Copying hands the text to the platform's carrier, and pasting reads an answer from it. The text
 * is then checked, and the running save is replaced only after the player confirms, which loads
 * the scene again. That reload asks for the time once more, so tests queue a start-up answer
 * before they press the confirm button. The checks on single values call SaveTransfer::Check
 * directly, without a popup.
 */
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SaveBackups.h"
#include "frame/view/Button.h"
#include "frame/view/Text.h"
#include "recipes/Task.h"
#include "shell/SaveTransfer.h"
#include "tests/shell/TimeKeepingFixture.h"
#include "wallet/FinanceMgr.h"

#include <string>

namespace {

class SaveTransferTest : public TimeKeepingFixture {
protected:
    // A bakery past its first minute stamp, with coins, a bought upgrade and a backup.
    void LaunchPlayedBakery() {
        // Gate, clock and start-up answer are set before the launch, which needs the time as soon
        // as it starts.
        OpenGate();
        platform.clock.Set(LEFT_AT);
        AnswerStartUpAt(LEFT_AT);
        Launch({Recipe(0), Recipe(1)});
        // The coins come before the run below, since the backup taken during it has to hold these
        // 1500.
        wallet().AddCoins(1500, true);
        platform.store().SetInt("PunchClockLVL", 3);
        game().RunFor(1.5);
    }
    // Takes the player's way through the settings, with a frame after each press for the popup to
    // appear.
    GameObject& OpenSaves() {
        shell().SettingsClicked();
        Frames(1);
        Press(*shell().SettingPopupInst.get(), "SavesButton");
        Frames(1);
        GameObject* popup = game().scene().Find("SavesPopup");
        EXPECT_TRUE(popup);
        return *popup;
    }
    // The settings, saves and confirmation popups all keep their controls directly under a child
    // named Box.
    static void Press(GameObject& popup, const std::string& name) {
        popup.Child("Box")->Child(name)->button()->Press();
    }
    static std::string TextOf(GameObject& popup, const std::string& name) {
        return popup.Child("Box")->Child(name)->text()->text();
    }
    GameObject* Confirmation() { return game().scene().Find("SaveReplaceConfirm"); }
    // The running save after one more frame, with what every start writes anew left out.
    SaveText::Values SavedNow() {
        Frames(1);
        // A copy, so leaving keys out here does not touch the store.
        SaveText::Values values = platform.store().values();
        for (const char* key : {"timeTick", "LastVersionSaved"}) {
            values.erase(key);
        }
        return values;
    }
};

} // namespace

TEST_F(SaveTransferTest, ACopiedSavePastedIntoANewBakeryGivesTheSameBakery) {
    LaunchPlayedBakery();
    const SaveText::Values before = SavedNow();
    Press(OpenSaves(), "CopyButton");
    Frames(1);
    ASSERT_EQ(platform.carrier.offered.size(), 1u);
    EXPECT_NE(TextOf(*game().scene().Find("SavesPopup"), "MessageText").find("copied"), std::string::npos);

    ClearSave();
    AnswerStartUpAt(LEFT_AT);
    Launch({Recipe(0), Recipe(1)});
    ASSERT_EQ(wallet().GetCoins(), 0);
    platform.carrier.nextAnswer = platform.carrier.offered[0].text;
    Press(OpenSaves(), "PasteButton");
    Frames(1);
    ASSERT_TRUE(Confirmation());
    EXPECT_NE(TextOf(*Confirmation(), "Body").find("1.5k coins"), std::string::npos) << "it shows what comes in";
    EXPECT_EQ(platform.store().GetFloat("coins"), 0) << "nothing replaced before the answer";
    // The confirmed save starts up at the very time of its stamp. With no absence to pay for, the
    // result can be compared value by value with the save that was copied.
    AnswerStartUpAt(LEFT_AT);
    Press(*Confirmation(), "ConfirmButton");
    Frames(2);

    EXPECT_EQ(game().scene().loadCount(), 2);
    EXPECT_EQ(wallet().GetCoins(), 1500);
    EXPECT_EQ(shell().PunchClockLVL, 3);
    EXPECT_EQ(SavedNow(), before);
    EXPECT_EQ(platform.store().backups().count(SaveBackups::BEFORE_IMPORT), 1u) << "the new bakery is kept aside";
}

TEST_F(SaveTransferTest, ATamperedSaveIsRefusedAndTheSaveIsUntouched) {
    LaunchPlayedBakery();
    std::string text = SaveText::Write(platform.store().values());
    // Nine characters are exchanged for nine: the tab and the eight hex digits of a float's bits.
    // The length and layout of the text stay the same, so it is the checksum that gives the change
    // away.
    text.replace(text.find("\t44bb8000"), 9, "\t4cbebc20"); // 1500 coins made 1e8 by hand
    const SaveText::Values before = SavedNow();
    platform.carrier.nextAnswer = text;
    log.Expect("A save from outside was refused");
    GameObject& popup = OpenSaves();
    Press(popup, "PasteButton");
    Frames(1);
    EXPECT_FALSE(Confirmation());
    EXPECT_NE(TextOf(popup, "MessageText").find("not imported"), std::string::npos);
    EXPECT_NE(TextOf(popup, "MessageText").find("checksum"), std::string::npos);
    EXPECT_EQ(SavedNow(), before);
    EXPECT_EQ(game().scene().loadCount(), 1);
}

TEST_F(SaveTransferTest, EveryValueIsHeldToTheRangeItsOwnerLoadsItIn) {
    LaunchPlayedBakery();
    const SaveText::Values played = platform.store().values();
    ASSERT_EQ(SaveTransfer::Check(SaveText::Write(played)).refusal, "") << "a save of ours passes";
    struct Case {
        const char* key;
        StoreValue value;
    };
    // Each row breaks one value: below zero, above its limit, or, for times, which are stored as
    // text, not a number or negative. A speed of 0 is refused too, so that range starts above
    // zero.
    const Case cases[] = {
        {"coins", -1.0f},
        {"gems", -5},
        {"PunchClockLVL", 6001},
        {"timeTick", std::string("soon")},
        {"task0speed", 0.0f},
        {"task1speed_percentage", 101.0f},
        {"task0worker1Unlocked", 2},
        {"task0specialsetting2Ask", 7},
        {"task0BoostEndTime", std::string("-5")},
        {"Inventory_Recipe0_2", -1},
        {"Display_Counter_0_GemRewards", -3},
        {"StatsMan_Totalcoins", -1.0f},
        {"StatsMan_boostsUsed_Id2", -1},
    };
    for (const Case& c : cases) {
        SaveText::Values values = played;
        values.insert_or_assign(c.key, c.value);
        // Writing the changed values gives the text a matching checksum, so the refusal has to
        // come from the range check. It names the key in quotes and hands out no values.
        const SaveTransfer::Offered offered = SaveTransfer::Check(SaveText::Write(values));
        EXPECT_NE(offered.refusal.find(std::string("\"") + c.key + "\""), std::string::npos) << c.key << ": " << offered.refusal;
        EXPECT_TRUE(offered.values.empty()) << c.key;
    }
}

TEST_F(SaveTransferTest, ABackupRestoresTheBakeryAsItWasThen) {
    LaunchPlayedBakery();
    ASSERT_EQ(platform.store().backups().count(SaveBackups::RingSlot(1)), 1u) << "the first stamp took one";
    // Added after the backup was taken, so these coins must be missing from its row and gone after
    // the restore.
    wallet().AddCoins(9000, true);
    platform.clock.Advance(3 * MINUTE_TICKS);
    GameObject& popup = OpenSaves();
    EXPECT_NE(TextOf(popup, "BackupText0").find("3 min ago"), std::string::npos) << TextOf(popup, "BackupText0");
    EXPECT_NE(TextOf(popup, "BackupText0").find("1.5k coins"), std::string::npos);
    EXPECT_FALSE(popup.Child("Box")->Child("RestoreButton1")->activeSelf()) << "one backup, one row";
    Press(popup, "RestoreButton0");
    Frames(1);
    ASSERT_TRUE(Confirmation());
    // The restored save is three minutes old at this start, less than the five from which a return
    // is offered, so the coins stay at exactly 1500.
    AnswerStartUpAt(LEFT_AT + 3 * MINUTE_TICKS);
    Press(*Confirmation(), "ConfirmButton");
    Frames(2);
    EXPECT_EQ(wallet().GetCoins(), 1500);
}

TEST_F(SaveTransferTest, AnOfflineReturnKeepsTheBakeryAsItWasBeforeIt) {
    OpenGate();
    StampAt(LEFT_AT);
    // Written into the save before the launch, so the backup has a known amount to show.
    platform.store().SetFloat("coins", 42);
    Launch({Recipe(0)});
    keeper().ProcessTime(DateText(LEFT_AT + 90 * MINUTE_TICKS));
    const auto& backups = platform.store().backups();
    ASSERT_EQ(backups.count(SaveBackups::BEFORE_RETURN), 1u);
    const SaveTransfer::Offered before = SaveTransfer::Check(backups.at(SaveBackups::BEFORE_RETURN).text);
    EXPECT_EQ(before.values.at("coins"), StoreValue(42.0f));
    // The stamp inside the backup is still the old one, so the backup was made before the return
    // moved the clock on.
    EXPECT_EQ(before.values.at("timeTick"), StoreValue(TicksToText(LEFT_AT)));
}
