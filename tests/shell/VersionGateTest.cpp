/*
 * Checks the gate that SaveMgr puts before the time check and the minute stamps: it opens only on
 * a remote answer whose published version is not above the installed one. Most tests launch while
 * the configuration is still waiting, set the installed version and then publish one, in that
 * order, because publishing makes the comparison. The outcome is read from versionChecked, the key
 * LastVersionSaved and the number of popups in the scene. A separate test covers how version texts
 * are turned into numbers.
 */
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "shell/ConnectionErrorPopup.h"
#include "shell/NewVersionAvailablePopup.h"
#include "shell/RateMePopup.h"
#include "shell/WhatsNewPopup.h"
#include "shell/iOSSpecific.h"
#include "tests/shell/TimeKeepingFixture.h"

#include <limits>

namespace {

class VersionGateTest : public TimeKeepingFixture {
protected:
    // A bakery whose configuration has not answered from the remote service yet.
    void LaunchWaiting(const std::string& installed) {
        Launch({Recipe(0)});
        // SaveMgr has to exist before its version can be replaced, and the gate compares it only
        // at Publish.
        keeper().appVersion = installed;
    }

    // Hands the value over as a remote answer by calling SettingRetrieved directly, so the
    // comparison is done when this returns.
    void Publish(float version) {
        platform.config.values["AndroidVersion"] = version;
        keeper().SettingRetrieved(ConfigOrigin::Remote);
    }

    template <class Popup> std::size_t Count() { return game().scene().FindObjectsOfType<Popup>().size(); }
};

} // namespace

TEST_F(VersionGateTest, OnlyValuesFromTheRemoteServiceOpenTheGate) {
    for (const ConfigOrigin origin : {ConfigOrigin::Default, ConfigOrigin::Cached, ConfigOrigin::Remote}) {
        ClearSave();
        platform.config.origin = origin;
        Launch({Recipe(0)});
        const bool remote = origin == ConfigOrigin::Remote;
        EXPECT_EQ(keeper().versionChecked, remote);
        EXPECT_EQ(platform.store().HasKey("LastVersionSaved"), remote);
        // The focus asks for time at launch either way; only the gate asks a second time.
        EXPECT_EQ(platform.http.waiting(), remote ? 2u : 1u);
        // Counted before a frame runs. Unanswered time requests open the same popup within a frame
        // and would hide the difference between the cases.
        EXPECT_EQ(Count<ConnectionErrorPopup>(), remote ? 0u : 1u) << "a closed gate says so";
        Frames(1);
    }
}

TEST_F(VersionGateTest, RetryAsksTheConfigurationAgainWhileTheGateWaitsForIt) {
    // The focus uses one answer at launch; the other waits for the gate, which asks only after the
    // retry.
    AnswerStartUpAt(LEFT_AT);
    Launch({Recipe(0)});
    ASSERT_EQ(Count<ConnectionErrorPopup>(), 1u);
    // Changed after the launch, so that only the retry can find the remote values.
    platform.config.origin = ConfigOrigin::Remote;
    game().scene().FindObjectOfType<ConnectionErrorPopup>()->Retry();
    Frames(1);
    EXPECT_TRUE(keeper().versionChecked);
    EXPECT_EQ(Count<ConnectionErrorPopup>(), 0u);
    game().RunFor(7);
    EXPECT_FALSE(LoadingScreenOpen()) << "the gate's own time check came through";
}

TEST_F(VersionGateTest, VersionsCompareAsDecimalNumbers) {
    struct Case {
        const char* installed;
        float published;
        bool opens;
    };
    const Case cases[] = {
        {"1.10", 1.9f, false}, // 1.9 is newer than 1.1
        {"1.9", 1.10f, true},  {"2", 2.0f, true},
        {" 2.5 ", 2.4f, true}, {"1.2.3", 0.5f, false}, // not a number: counts as 0
        {"beta", 0.0f, true},  {"", 0.1f, false},
        {"1,000", 999.0f, true}, // grouped thousands
    };
    // The gate opens when the installed number is equal or higher: "2" passes 2.0, and "beta"
    // counts as 0 and passes 0. "1.2.3" also counts as 0 and is held back by 0.5.
    for (const Case& c : cases) {
        ClearSave();
        LaunchWaiting(c.installed);
        Publish(c.published);
        EXPECT_EQ(keeper().versionChecked, c.opens) << c.installed << " against " << c.published;
        EXPECT_EQ(Count<NewVersionAvailablePopup>(), c.opens ? 0u : 1u) << c.installed;
    }
}

// The number styles of the invariant culture, all of them allowed.
TEST(VersionNumberTest, ReadsEveryInvariantNumberStyle) {
    struct Case {
        const char* text;
        float number;
    };
    // Commas may stand anywhere between the first digit and the decimal point, so "1,2,34.5" is
    // 1234.5, but ",5" and "1.0,5" fail. Parentheses already mean minus and allow no sign inside.
    // The literal before "3" is split because a hex escape would otherwise take in the digit.
    const Case cases[] = {
        {"1,000", 1000.0f},   {"1,2,34.5", 1234.5f}, {"\t+2.5\n", 2.5f}, {"1.5-", -1.5f},
        {"(1.5)", -1.5f},     {"\xC2\xA4" "3", 3.0f}, {"3 \xC2\xA4", 3.0f}, {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},    {".5", 0.5f},           {"5.", 5.0f},
        // Not numbers: count as 0.
        {",5", 0.0f},         {"1.2.3", 0.0f},        {"1.0,5", 0.0f}, {"(-1)", 0.0f}, {"--1", 0.0f},
        {"1e", 0.0f},         {"0x10", 0.0f},         {"1 0", 0.0f},   {"(1", 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveMgr::VersionNumber(c.text), c.number) << c.text;
    }
    // 1e39 fits a double but not a float and becomes infinity, while 1e400 is too large even for a
    // double and counts as 0.
    EXPECT_EQ(SaveMgr::VersionNumber("1e39"), std::numeric_limits<float>::infinity()) << "past the float range";
    EXPECT_EQ(SaveMgr::VersionNumber("1e400"), 0.0f) << "past any range";
}

TEST_F(VersionGateTest, ANewerVersionBlocksTheRestOfTheRun) {
    StampAt(LEFT_AT);
    AnswerStartUpAt(LEFT_AT + 60 * MINUTE_TICKS);
    LaunchWaiting("1.0");
    Publish(1.1f);
    // Long enough for the time answers at six seconds and for the stamps at 1 and 61 seconds, so
    // an unchanged stamp means that none of them took effect.
    game().RunFor(70);
    EXPECT_EQ(Count<NewVersionAvailablePopup>(), 1u);
    EXPECT_TRUE(LoadingScreenOpen());
    EXPECT_EQ(Stamp(), LEFT_AT) << "no time processed, no stamps";
    EXPECT_FALSE(platform.store().HasKey("LastVersionSaved"));
}

TEST_F(VersionGateTest, WhatIsNewShowsOncePerNewerVersionOnADeviceWithProgress) {
    struct Case {
        const char* what;
        bool stamped;
        float lastSeen; // below 0: never stored
        bool shown;
    };
    const Case cases[] = {
        {"a first run", false, -1, false},
        {"progress, no version seen yet", true, -1, true},
        {"progress, an older version seen", true, 1.1f, true},
        {"progress, this version seen", true, 1.2f, false},
    };
    for (const Case& c : cases) {
        ClearSave();
        // A saved time stamp is what marks a device with progress; without one the popup stays
        // away even though no version was seen.
        if (c.stamped) {
            StampAt(LEFT_AT);
        }
        if (c.lastSeen >= 0) {
            platform.store().SetFloat("LastVersionSaved", c.lastSeen);
        }
        LaunchWaiting("1.2");
        // Publishes the installed version itself, so the gate opens in every case and
        // LastVersionSaved is written whether or not the popup shows.
        Publish(1.2f);
        EXPECT_EQ(Count<WhatsNewPopup>(), c.shown ? 1u : 0u) << c.what;
        EXPECT_FLOAT_EQ(platform.store().GetFloat("LastVersionSaved"), 1.2f) << c.what;
    }
}

TEST_F(VersionGateTest, TheStoreButtonsOpenTheStorePage) {
    LaunchWaiting("1.0");
    Publish(2.0f);
    NewVersionAvailablePopup* update = game().scene().FindObjectOfType<NewVersionAvailablePopup>();
    update->OpenStore();
    // Pressed twice to show that the popup survives its own button: it has to stay, as the gate
    // remains closed.
    update->OpenStore();
    Frames(1);
    const std::string storePage = GameSettings::Authored().storePageUrl;
    EXPECT_EQ(platform.links.opened, (std::vector<std::string>{storePage, storePage}));
    EXPECT_EQ(Count<NewVersionAvailablePopup>(), 1u) << "the popup stays";
    // The note is part of the popup everywhere and only switched off here, so it can be found and
    // asked for its state.
    EXPECT_FALSE(update->gameObject().FindDescendant("AppStoreNote")->activeSelf()) << "an iOS element";
}

TEST_F(VersionGateTest, RatingOpensTheStorePageAndEitherButtonClosesThePopup) {
    Launch({Recipe(0)});
    for (const bool rated : {true, false}) {
        platform.links.opened.clear();
        // Created straight from the prefab, which spares the test the recipes, coins and sale that
        // the prompt otherwise waits for.
        RateMePopup& popup =
            *game().scene().Instantiate(shell().RateMeGO, shell().PopupLayer).GetBehaviour<RateMePopup>();
        rated ? popup.RateMe() : popup.Close();
        EXPECT_EQ(platform.links.opened.size(), rated ? 1u : 0u);
        // Either button ends the popup at once, before any frame has run. The frame that follows
        // lets the scene move on before the next popup is created.
        EXPECT_FALSE(popup.alive());
        Frames(1);
    }
}
