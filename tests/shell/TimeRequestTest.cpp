/*
 * Scripts the answers to the time requests and checks what each does to the saved stamp, the
 * loading screen, the offline return and the lost connection popup. A launch with an open gate
 * asks twice, once for the gate and once for the focus, so answers are queued in pairs before
 * Launch. An answer is handed on six seconds later, which is why the tests run seven seconds
 * before looking. The stamp has two writers: a processed time check sets it, and the minute stamp
 * adds a minute to it.
 */
#include "frame/core/RandomSource.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/ConnectionErrorPopup.h"
#include "shell/NetworkMgr.h"
#include "shell/OfflinePopup.h"
#include "tests/shell/TimeKeepingFixture.h"
#include "wallet/FinanceMgr.h"

namespace {

class TimeRequestTest : public TimeKeepingFixture {
protected:
    // A bakery with a staffed station, left an hour before the start-up's time answers.
    void LaunchAnHourLater() {
        // Gate, stamp and answers have to be in place before Launch, which already sends both
        // requests.
        OpenGate();
        // The first minute stamp comes after one second, before the answers at six, and raises
        // this to LEFT_AT. The answers lie 60 minutes after that, so the time away is exactly one
        // hour.
        StampAt(LEFT_AT - MINUTE_TICKS); // the first stamp of the run adds its minute first
        AnswerStartUpAt(LEFT_AT + 60 * MINUTE_TICKS);
        Launch({Recipe(0)});
        // Set after the launch, when the station exists, but still ahead of the answer that works
        // out the production.
        Station(0).WorkerHired = {true, true, false};
    }

    // Null while no popup is open, so the same call serves as a check and as access to the popup.
    ConnectionErrorPopup* ErrorPopup() { return Open<ConnectionErrorPopup>(shell().ConnectionLostGOInst); }
    OfflinePopup* ReturnPopup() { return Open<OfflinePopup>(shell().OfflinePopupInst); }
    std::size_t Requests() { return platform.http.requested().size(); }

    // Keeps a valid Date header on purpose: the answer must be rejected for its missing reception
    // or its status, not for lack of a date.
    static HttpResponse Failed(bool received, int status, const char* error) {
        HttpResponse answer = DateAnswer(LEFT_AT);
        answer.received = received;
        answer.status = status;
        answer.error = error;
        return answer;
    }
};

} // namespace

TEST_F(TimeRequestTest, TheGateAndTheFocusAskForTrustedTimeHandedOnSixSecondsLater) {
    LaunchAnHourLater();
    EXPECT_EQ(platform.http.requested(), (std::vector<std::string>{"/time", "/time"}));
    // 5.9 and then 0.2 seconds more lie on either side of the six second delay.
    game().RunFor(5.9);
    EXPECT_TRUE(LoadingScreenOpen());
    EXPECT_FALSE(ReturnPopup());
    game().RunFor(0.2);
    EXPECT_FALSE(LoadingScreenOpen());
    ASSERT_TRUE(ReturnPopup()) << "the second answer finds a fresh stamp and only offers the same return";
    EXPECT_EQ(ReturnPopup()->OfflinePopupAwayLengthText->text(), "1 Hrs / 8 Hrs");
    EXPECT_EQ(Stamp(), LEFT_AT + 60 * MINUTE_TICKS);
}

TEST_F(TimeRequestTest, ASecondAnswerTenSecondsLaterOnlyFindsAFreshStamp) {
    LaunchAnHourLater();
    game().RunFor(7);
    const float offered = keeper().OfflineCoins;
    const int level = Station(0).currentLevel;
    const int points = Station(0).upgradePoints;

    // The two answers of the start-up are used up, so the request of the regained focus needs its
    // own.
    platform.http.Script(DateAnswer(LEFT_AT + 60 * MINUTE_TICKS + 10 * SECOND_TICKS));
    game().SetFocus(false);
    game().SetFocus(true);
    game().RunFor(7);
    // Only the ten seconds since the last check are new. The offer, the level and the points stay
    // as they were, while the stamp still moves on to the new answer.
    EXPECT_EQ(keeper().OfflineCoins, offered);
    EXPECT_EQ(Station(0).currentLevel, level);
    EXPECT_EQ(Station(0).upgradePoints, points) << "no second production";
    EXPECT_EQ(game().scene().FindObjectsOfType<OfflinePopup>().size(), 1u);
    EXPECT_EQ(Stamp(), LEFT_AT + 60 * MINUTE_TICKS + 10 * SECOND_TICKS);
}

TEST_F(TimeRequestTest, AFailedRequestOpensOneLostConnectionPopupAndProcessesNothing) {
    struct Case {
        const char* what;
        HttpResponse answer;
    };
    const Case cases[] = {
        {"timed out", Failed(false, 0, "Timeout was reached")},
        {"no connection", Failed(false, 0, "Couldn't connect to server")},
        {"an error status", Failed(true, 503, "")},
    };
    for (const Case& c : cases) {
        ClearSave();
        OpenGate();
        StampAt(LEFT_AT);
        // Both requests of the launch fail, yet the count below allows a single popup.
        platform.http.Script(c.answer);
        platform.http.Script(c.answer);
        Launch({Recipe(0)});
        game().RunFor(7);
        EXPECT_TRUE(ErrorPopup()) << c.what;
        EXPECT_EQ(game().scene().FindObjectsOfType<ConnectionErrorPopup>().size(), 1u) << c.what;
        EXPECT_TRUE(LoadingScreenOpen()) << c.what;
        EXPECT_EQ(Stamp(), LEFT_AT + MINUTE_TICKS) << c.what << ": only the minute stamp moved it";
    }
}

TEST_F(TimeRequestTest, AnAnswerWithoutAUsableDateEndsWithoutEffect) {
    struct Case {
        const char* logged;
        bool withHeader;
    };
    // Both answers keep status 200, so they are no connection failure: no popup opens, but without
    // a time the loading screen stays.
    for (const Case& c : {Case{"has no Date header", false}, Case{"is not an HTTP date", true}}) {
        ClearSave();
        OpenGate();
        StampAt(LEFT_AT);
        HttpResponse answer = DateAnswer(LEFT_AT + 60 * MINUTE_TICKS);
        answer.headers.erase("date");
        if (c.withHeader) {
            // An HTTP date has to end in GMT, so this well-formed date with another zone is
            // refused.
            answer.headers["date"] = "Tue, 22 Dec 2026 10:00:00 CET";
        }
        platform.http.Script(answer);
        platform.http.Script(answer);
        log.Expect(c.logged);
        Launch({Recipe(0)});
        game().RunFor(7);
        EXPECT_FALSE(ErrorPopup()) << c.logged;
        EXPECT_TRUE(LoadingScreenOpen()) << c.logged;
        EXPECT_EQ(Stamp(), LEFT_AT + MINUTE_TICKS) << c.logged;
        // Verified inside the loop, so that each case has to produce its own log line.
        log.Verify();
    }
}

TEST_F(TimeRequestTest, RetryAsksAgainAndContinuePlaysOnWithoutTheTimeAway) {
    OpenGate();
    StampAt(LEFT_AT);
    // Nothing is scripted, so the requests of this launch fail.
    Launch({Recipe(0)});
    Frames(1);
    ASSERT_TRUE(ErrorPopup()) << "nothing answered";

    // Queued before Retry, which sends the new request. Its 30 minutes replace the stamp, whatever
    // the minute stamp added meanwhile.
    platform.http.Script(DateAnswer(LEFT_AT + 30 * MINUTE_TICKS));
    ErrorPopup()->Retry();
    Frames(1);
    EXPECT_FALSE(ErrorPopup());
    game().RunFor(7);
    EXPECT_FALSE(LoadingScreenOpen()) << "the retried check was processed";
    EXPECT_EQ(Stamp(), LEFT_AT + 30 * MINUTE_TICKS);

    ClearSave();
    OpenGate();
    Launch({Recipe(0)});
    Frames(1);
    ErrorPopup()->Continue();
    Frames(1);
    EXPECT_FALSE(ErrorPopup());
    EXPECT_FALSE(LoadingScreenOpen());
    // Continue seeds with the total of levels and zeros for the other three values. Equal next
    // bits show the same seed, as long as nothing has drawn a number in between.
    RandomSource expected(SaveMgr::SeedFrom(book().GetTotalLevels(), 0, 0, 0));
    EXPECT_EQ(platform.random.NextBits(), expected.NextBits()) << "seeded as after a time check";
}

TEST_F(TimeRequestTest, TheMinuteStampComesOneSecondAfterTheGateThenEveryMinute) {
    OpenGate();
    StampAt(LEFT_AT);
    Launch({Recipe(0)});
    game().RunFor(1.1);
    EXPECT_EQ(Stamp(), LEFT_AT + MINUTE_TICKS);
    EXPECT_EQ(keeper().lastTicks, LEFT_AT + MINUTE_TICKS);
    EXPECT_FALSE(keeper().firstStamp);
    // Stamps fall at 1 and 61 seconds: at 60.1 the first still stands, at 61.1 the second has
    // come.
    game().RunFor(59);
    EXPECT_EQ(Stamp(), LEFT_AT + MINUTE_TICKS);
    game().RunFor(1);
    EXPECT_EQ(Stamp(), LEFT_AT + 2 * MINUTE_TICKS);

    // Without a saved stamp there is no time to add a minute to, so the key stays missing and
    // firstStamp stays set for later.
    ClearSave();
    OpenGate();
    Launch({Recipe(0)});
    game().RunFor(2);
    EXPECT_FALSE(platform.store().HasKey("timeTick")) << "nothing to count on before the first time check";
    EXPECT_TRUE(keeper().firstStamp);
}

TEST_F(TimeRequestTest, AfterAReloadTheOverlayClosesATimeIsCheckedAndOneStampRuns) {
    // Runs the reload once with the save intact and once after stopping the stamp and emptying the
    // store; both must end in the same state.
    for (const bool stampsStopped : {false, true}) {
        ClearSave();
        LaunchAnHourLater();
        game().RunFor(7);
        const std::size_t requests = Requests();
        if (stampsStopped) {
            // Deleting all data stops the stamp, then empties the store, then reloads.
            keeper().CancelTimeStamps();
            platform.store().DeleteAll();
        }
        // One answer is enough, since the reload asks once where a launch asks twice.
        platform.http.Script(DateAnswer(LEFT_AT + 60 * MINUTE_TICKS + 20 * SECOND_TICKS));
        shell().LoadYourAsyncScene();
        Frames(2);
        EXPECT_EQ(game().scene().FindObjectsOfType<SaveMgr>().size(), 1u);
        EXPECT_EQ(game().scene().FindObjectsOfType<NetworkMgr>().size(), 1u);
        EXPECT_EQ(Requests(), requests + 1);
        game().RunFor(7);
        EXPECT_FALSE(LoadingScreenOpen());
        EXPECT_EQ(Stamp(), LEFT_AT + 60 * MINUTE_TICKS + 20 * SECOND_TICKS);
        // One minute adds one minute, from 60 to 61. A stamp surviving from before the reload
        // would add a second one.
        game().RunFor(60);
        EXPECT_EQ(Stamp(), LEFT_AT + 61 * MINUTE_TICKS + 20 * SECOND_TICKS) << "exactly one stamp a minute";
    }
}

TEST_F(TimeRequestTest, TheVersionListIsLoggedAndHandedOnOrItsErrorLogged) {
    Launch({Recipe(0)});
    HttpResponse list;
    list.received = true;
    list.status = 200;
    list.body = R"({"versions":[0.1]})";
    platform.http.Script(list);
    std::string handed;
    NetworkMgr::Instance().GetVersion([&handed](const std::string& body) { handed = body; });
    // The body reaches the callback with the same delay as a time answer, so handed is filled only
    // during this run.
    game().RunFor(7);
    EXPECT_EQ(platform.http.requested().back(), "/qvsversions");
    EXPECT_EQ(handed, list.body);
    EXPECT_TRUE(log.Saw(list.body));

    log.Expect("Error getting version: Couldn't connect to server");
    platform.http.Script(Failed(false, 0, "Couldn't connect to server"));
    NetworkMgr::Instance().GetVersion([](const std::string&) { FAIL() << "no callback on failure"; });
    game().RunFor(7);
    EXPECT_TRUE(ErrorPopup());
}
