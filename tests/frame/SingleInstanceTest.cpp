/*
 * Checks how SingleInstance finds, creates and forgets the one instance of a behaviour in a scene.
 * Instance() looks in the scene chosen by the open SceneScope, so each test opens a scope before
 * its first lookup. The heat value tells instances apart: 5 was set by the scene's builder, 0
 * belongs to one made on demand, and other values were written by the test.
 */
#include "app/Game.h"
#include "frame/core/SingleInstance.h"
#include "tests/support/TestPlatform.h"

namespace {

class OvenMgr : public SingleInstance<OvenMgr, "OvenManager"> {
public:
    int heat = 0;
};

void EmptyScene(Scene&) {}

void SceneWithOven(Scene& scene) { scene.CreateObject("Authored").AddBehaviour<OvenMgr>().heat = 5; }

using SingleInstanceTest = PlatformTest;

} // namespace

TEST_F(SingleInstanceTest, FindsTheAuthoredInstanceAndKeepsReturningIt) {
    ContentLibrary content;
    Game game(platform.services(), content, SceneWithOven);
    SceneScope scope(game.scene());
    OvenMgr& first = OvenMgr::Instance();
    EXPECT_EQ(first.heat, 5);
    EXPECT_EQ(&OvenMgr::Instance(), &first);
}

TEST_F(SingleInstanceTest, CreatesANamedObjectWhenTheSceneHasNone) {
    ContentLibrary content;
    Game game(platform.services(), content, EmptyScene);
    SceneScope scope(game.scene());
    OvenMgr& created = OvenMgr::Instance();
    EXPECT_EQ(created.gameObject().name(), "OvenManager");
    EXPECT_EQ(&OvenMgr::Instance(), &created);
}

TEST_F(SingleInstanceTest, AfterAReloadTheNewScenesInstanceIsReturned) {
    ContentLibrary content;
    Game game(platform.services(), content, SceneWithOven);
    SceneScope scope(game.scene());
    OvenMgr::Instance().heat = 9;
    // Only asks for the reload; the Frame below carries it out and runs SceneWithOven again, so
    // the 9 goes with the old instance.
    game.scene().RequestReload();
    game.Frame(1.0 / 60);
    EXPECT_EQ(OvenMgr::Instance().heat, 5) << "the destroyed instance counts as absent";
}

TEST_F(SingleInstanceTest, TwoGamesSideBySideKeepTheirOwnInstances) {
    ContentLibrary content;
    Game one(platform.services(), content, SceneWithOven);
    Game two(platform.services(), content, SceneWithOven);
    {
        SceneScope scope(one.scene());
        OvenMgr::Instance().heat = 1;
    }
    {
        // The first scope has closed by now, so the lookup goes to the second game and finds its
        // untouched 5, not the 1 written above.
        SceneScope scope(two.scene());
        EXPECT_EQ(OvenMgr::Instance().heat, 5);
    }
    SceneScope scope(one.scene());
    EXPECT_EQ(OvenMgr::Instance().heat, 1);
}

TEST_F(SingleInstanceTest, AnInstanceFreedWithItsGameIsNeverReturnedByTheNext) {
    ContentLibrary content;
    {
        Game gone(platform.services(), content, SceneWithOven);
        SceneScope scope(gone.scene());
        OvenMgr::Instance().heat = 9;
    }
    // The next game may well take the freed game's memory: only a slot emptied with its instance
    // tells them apart.
    Game next(platform.services(), content, EmptyScene);
    SceneScope scope(next.scene());
    // A leftover pointer would show the 9; 0 and the name below prove that a new object was made.
    EXPECT_EQ(OvenMgr::Instance().heat, 0);
    EXPECT_EQ(OvenMgr::Instance().gameObject().name(), "OvenManager");
}
