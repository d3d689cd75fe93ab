/*
 * Follows the player's options from the save to SettingsMgr, the audio and the settings popup, and
 * back again when a control is used. A test writes the store, launches, opens the popup through
 * GameMgr and then presses rows or drags sliders, reading the result from the store, the option
 * fields and what the platform recorded. The five switches are handled in loops over three
 * parallel arrays, so a key, its marker and its field must keep the same index.
 */
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Button.h"
#include "frame/view/Slider.h"
#include "frame/view/Text.h"
#include "shell/GameMgr.h"
#include "shell/GameSettings.h"
#include "shell/SettingsMgr.h"
#include "shell/settingsPopup.h"
#include "tests/support/BakeryTest.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace {

class SettingsTest : public BakeryTest {
protected:
    void LaunchBakery() { Launch({Recipe(0)}); }
    // Asks for the instance on each call, so a test that launches several times keeps no reference
    // from an earlier run.
    SettingsMgr& settings() { return SettingsMgr::Instance(); }
    KeyValueStore& store() { return platform.store(); }

    // Opens the settings popup as its top-bar button does and lets it come up.
    GameObject& OpenPopup() {
        shell().SettingsClicked();
        Frames(1);
        return *shell().SettingPopupInst.get();
    }
    // Looks only among the children of "Box". A switch's marker sits one level deeper, inside its
    // row, and is fetched from the row with another Child call.
    static GameObject& Part(GameObject& popup, const std::string& name) {
        GameObject* found = popup.Child("Box")->Child(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    // Goes through the button instead of calling the handler, so the wiring between row and option
    // is tested as well.
    static void Press(GameObject& popup, const std::string& name) { Part(popup, name).button()->Press(); }
};

// Index i means the same switch in SWITCH_KEYS, MARKERS and OPTIONS: 2 is the key "animated", the
// marker "AnimateToggle" and the field SettingsMgr::animated. The row that is pressed is named
// after its marker with "Row" added.
const char* const SWITCH_KEYS[] = {"workerNotifs", "displayNotifs", "animated", "Giftanimated", "SpinAnimated"};
const char* const MARKERS[] = {"WorkerNotifToggle", "DisplayNotifToggle", "AnimateToggle", "GiftAnimateToggle",
                               "SpinAnimateToggle"};
// Pointers to members let the loops read each option as settings().*OPTIONS[i].
bool SettingsMgr::*const OPTIONS[] = {&SettingsMgr::workerNotifs, &SettingsMgr::displayNotifs, &SettingsMgr::animated,
                                      &SettingsMgr::Giftanimated, &SettingsMgr::SpinAnimated};

} // namespace

TEST_F(SettingsTest, AFreshInstallHasBothVolumesAtHalfEverySwitchOnAndNoMarker) {
    LaunchBakery();
    EXPECT_EQ(settings().GetVolume(), 0.5f);
    EXPECT_EQ(settings().GetSFXVolume(), 0.5f);
    EXPECT_EQ(platform.audio.musicVolume, 0.25f) << "the music plays at half its volume";
    // The fallback of -1 is no valid volume, so a key that was not written cannot pass for a saved
    // 0.5.
    EXPECT_EQ(store().GetFloat("volume", -1), 0.5f) << "both volumes are written back at the first start";
    EXPECT_EQ(store().GetFloat("SFXvolume", -1), 0.5f);
    GameObject& popup = OpenPopup();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(settings().*OPTIONS[i]) << SWITCH_KEYS[i];
        EXPECT_FALSE(store().HasKey(SWITCH_KEYS[i])) << "a switch is saved only when flipped";
        EXPECT_FALSE(Part(popup, std::string(MARKERS[i]) + "Row").Child(MARKERS[i])->activeSelf()) << MARKERS[i];
    }
}

// Only a stored 1 or a missing key means on. The rows 2 and -1 tell this apart from a test for
// non-zero, which would read both as on.
TEST_F(SettingsTest, ASwitchIsOnWhenMissingOrOneAndOffForAnythingElse) {
    const struct {
        const char* stored;
        int value;
        bool on;
    } rows[] = {{"missing", 0, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"-1", -1, false}};
    for (const auto& row : rows) {
        ClearSave();
        for (const char* key : SWITCH_KEYS) {
            // The "missing" row writes nothing, so its value of 0 is unused and the launch meets
            // empty keys.
            if (std::string(row.stored) != "missing") {
                store().SetInt(key, row.value);
            }
        }
        LaunchBakery();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(settings().*OPTIONS[i], row.on) << SWITCH_KEYS[i] << " stored " << row.stored;
        }
    }
}

TEST_F(SettingsTest, OnADeviceAskingForLessMotionTheAnimationsStartOffUntilThePlayerSetsThem) {
    platform.SetReducedMotion(true);
    // Saved before the launch to show that the device's wish replaces only the default of a
    // missing key.
    store().SetInt("SpinAnimated", 1);
    LaunchBakery();
    EXPECT_FALSE(settings().animated);
    EXPECT_FALSE(settings().Giftanimated);
    EXPECT_TRUE(settings().SpinAnimated) << "a saved choice stands";
    EXPECT_TRUE(settings().workerNotifs) << "notifications are no motion";
    EXPECT_FALSE(store().HasKey("animated")) << "the device's wish is followed, not saved";
}

TEST_F(SettingsTest, AStoredVolumeOutsideZeroToOneOrNotFiniteReadsAsHalfAndIsRepaired) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Both ends of the range are valid: 0 and 1 are kept, while -0.01 and 1.5 read as 0.5. NaN and
    // the infinities need rows of their own, since they are floats that no plain volume check may
    // let through.
    const struct {
        float stored;
        float read;
    } rows[] = {{nan, 0.5f}, {infinity, 0.5f}, {-infinity, 0.5f}, {-0.01f, 0.5f}, {1.5f, 0.5f},
                {0, 0},      {1, 1},           {0.3f, 0.3f}};
    log.Expect("Saved volume under \"volume\"");
    log.Expect("Saved volume under \"SFXvolume\"");
    for (const auto& row : rows) {
        ClearSave();
        store().SetFloat("volume", row.stored);
        store().SetFloat("SFXvolume", row.stored);
        // The log keeps growing over the rows, so only lines added from here on belong to this
        // launch.
        const auto linesBefore = log.lines().size();
        LaunchBakery();
        const auto repairs =
            std::count_if(log.lines().begin() + static_cast<std::ptrdiff_t>(linesBefore), log.lines().end(),
                          [](const std::string& line) { return line.find("Saved volume") != std::string::npos; });
        // NaN is unequal to every number, so its row expects two repairs like the other bad
        // values: one for the music and one for the effects.
        EXPECT_EQ(repairs, row.read != row.stored ? 2 : 0) << "one line per repaired volume, " << row.stored;
        EXPECT_EQ(settings().volume, row.read) << row.stored;
        EXPECT_EQ(settings().SFXvolume, row.read) << row.stored;
        EXPECT_EQ(store().GetFloat("volume"), row.read) << "written back as read";
        // The music is played at half the volume as read: 0.3 gives 0.15, and a repaired value
        // gives 0.25.
        EXPECT_EQ(platform.audio.musicVolume, row.read * 0.5f) << row.stored;
    }
}

TEST_F(SettingsTest, TheSlidersSaveAndApplyBothVolumes) {
    LaunchBakery();
    GameObject& popup = OpenPopup();
    Part(popup, "VolumeSlider").slider()->Drag(0);
    Part(popup, "SFXVolumeSlider").slider()->Drag(0.8f);
    // A volume of 0 is a real choice; the fallback of -1 tells it from a key that was never saved.
    EXPECT_EQ(store().GetFloat("volume", -1), 0);
    EXPECT_EQ(store().GetFloat("SFXvolume", -1), 0.8f);
    EXPECT_EQ(platform.audio.musicVolume, 0);
    // The volume of effects shows only in an effect that is played, so one is started after the
    // drag.
    shell().PlaySFX(SoundClip{"ding", 0.1f}, 0);
    EXPECT_EQ(platform.audio.effectVolume, 0.8f);

    Relaunch();
    // The relaunch builds a new scene on the same save, so the popup is opened again instead of
    // using the old reference.
    GameObject& reopened = OpenPopup();
    EXPECT_EQ(Part(reopened, "VolumeSlider").slider()->value(), 0) << "the sliders show the saved volumes";
    EXPECT_EQ(Part(reopened, "SFXVolumeSlider").slider()->value(), 0.8f);
}

TEST_F(SettingsTest, EachSwitchFlipsItsOptionSavesItShowsItsMarkerAndPlaysTheTransition) {
    LaunchBakery();
    GameObject& popup = OpenPopup();
    for (int i = 0; i < 5; ++i) {
        const std::string row = std::string(MARKERS[i]) + "Row";
        GameObject& marker = *Part(popup, row).Child(MARKERS[i]);
        // Counted anew for each row, because the sounds of the earlier rows stay in the list.
        const auto sounds = platform.audio.effects.size();
        Press(popup, row);
        EXPECT_FALSE(settings().*OPTIONS[i]) << row;
        // 0 is the value expected here, so the fallback has to be something else to reveal a
        // switch that was not saved.
        EXPECT_EQ(store().GetInt(SWITCH_KEYS[i], -1), 0) << row;
        EXPECT_TRUE(marker.activeSelf()) << "a marker shows while its switch is off";
        EXPECT_EQ(platform.audio.effects.size(), sounds + 1);
        EXPECT_EQ(platform.audio.effects.back(), "transition");
        game().RunFor(0.5);
        Press(popup, row);
        EXPECT_TRUE(settings().*OPTIONS[i]) << row;
        EXPECT_EQ(store().GetInt(SWITCH_KEYS[i], -1), 1) << row;
        EXPECT_FALSE(marker.activeSelf());
        // The next row expects exactly one more sound, and a busy effects channel plays none, so
        // the transition must have ended first.
        game().RunFor(0.5);
    }
}

TEST_F(SettingsTest, APopupOpenedOnSavedOptionsShowsThemAndTheVersion) {
    store().SetInt("workerNotifs", 0);
    store().SetInt("SpinAnimated", 0);
    store().SetFloat("volume", 0.2f);
    LaunchBakery();
    GameObject& popup = OpenPopup();
    // The markers are the reverse of the options: workerNotifs at index 0 and SpinAnimated at
    // index 4 are saved as off and show theirs, the three missing keys count as on.
    const bool shown[] = {true, false, false, false, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Part(popup, std::string(MARKERS[i]) + "Row").Child(MARKERS[i])->activeSelf(), shown[i]) << MARKERS[i];
    }
    EXPECT_EQ(Part(popup, "VolumeSlider").slider()->value(), 0.2f);
    // Not saved by this test, so the slider shows the default of one half.
    EXPECT_EQ(Part(popup, "SFXVolumeSlider").slider()->value(), 0.5f);
    EXPECT_EQ(Part(popup, "versionText").text()->text(), GameSettings::Authored().version);
}

TEST_F(SettingsTest, TheCommunityLinksOpenTheirAuthoredAddresses) {
    LaunchBakery();
    GameObject& popup = OpenPopup();
    Press(popup, "DiscordButton");
    Press(popup, "TwitchButton");
    // Stops the test when a link is missing, before the two entries are read by index.
    ASSERT_EQ(platform.links.opened.size(), 2u);
    EXPECT_EQ(platform.links.opened[0], GameSettings::Authored().chatUrl);
    EXPECT_EQ(platform.links.opened[1], GameSettings::Authored().streamUrl);
    EXPECT_EQ(store().GetInt("StatsMan_ClickedDiscord"), 1) << "the chat link is counted";
    Press(popup, "CloseButton");
    Frames(1);
    EXPECT_FALSE(shell().SettingPopupInst);
}

// The first half calls ReachNote directly with the permission and whether notifications arrive
// while the page is closed. The second half checks that the open popup shows the same note and
// renews it once the player has answered.
TEST_F(SettingsTest, TheNoteSaysPlainlyWhenNotificationsCannotArriveAndFollowsTheAnswer) {
    const struct {
        NotificationPermission permission;
        bool whileClosed;
        const char* says;
    } rows[] = {
        {NotificationPermission::Granted, true, ""},
        {NotificationPermission::Granted, false, "only while this page is open"},
        {NotificationPermission::NotAsked, false, "not allowed yet"},
        {NotificationPermission::Denied, false, "blocked"},
        {NotificationPermission::Unsupported, false, "cannot show"},
    };
    for (const auto& row : rows) {
        const std::string note = settingsPopup::ReachNote(row.permission, row.whileClosed);
        // An empty expectation needs an exact comparison, since find("") succeeds in any text.
        if (!*row.says) {
            EXPECT_EQ(note, "") << "nothing to say where notifications always arrive";
            continue;
        }
        EXPECT_NE(note.find(row.says), std::string::npos) << note;
        EXPECT_NE(note.find("the offline return and the case badge"), std::string::npos) << note;
    }

    platform.notifications.permission = NotificationPermission::NotAsked;
    platform.notifications.whileClosed = false;
    LaunchBakery();
    GameObject& popup = OpenPopup();
    Text& shownNote = *Part(popup, "NotifReachText").text();
    EXPECT_NE(shownNote.text().find("not allowed yet"), std::string::npos);
    // The switch starts on, so the first press turns it off and the second turns it on again. One
    // request after both presses shows that switching off does not ask.
    Press(popup, "DisplayNotifToggleRow");
    Press(popup, "DisplayNotifToggleRow");
    EXPECT_EQ(platform.notifications.permissionRequests, 1) << "turning the switch on asks";
    // The note is read after a frame, and through the same Text as before: the popup renews it in
    // place and need not be reopened.
    Frames(1);
    EXPECT_NE(shownNote.text().find("only while this page is open"), std::string::npos) << shownNote.text();
}
