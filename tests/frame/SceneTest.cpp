/*
 * Drives a Scene by hand, one FixedStep or Update at a time, and checks which behaviour calls
 * happen, in what order and on which objects. Small behaviours defined between the tests write
 * into a vector or counter owned by the test, which then compares that record with the expected
 * one. Destroy and RequestReload only ask: the checks come after the following step or update has
 * carried them out. The view tests call ClearChanges first to set a baseline, then read what the
 * scene lists as changed or destroyed since.
 */
#include "frame/core/Behaviour.h"
#include "frame/core/Scene.h"
#include "tests/support/TestPlatform.h"

#include <string>
#include <vector>

namespace {

// Writes every call it receives into a shared journal.
class Journal : public Behaviour {
public:
    // The vector is kept by reference, so several behaviours interleave their lines in one list in
    // call order; it has to outlive all of them, their OnDestroy included.
    Journal(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Start() override { journal_.push_back(label_ + ".Start"); }
    void Update() override { journal_.push_back(label_ + ".Update"); }
    void FixedUpdate() override { journal_.push_back(label_ + ".FixedUpdate"); }
    void OnDestroy() override { journal_.push_back(label_ + ".OnDestroy"); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

class SceneTest : public PlatformTest {
protected:
    // Declared before the scene: the scene's teardown still writes OnDestroy lines.
    std::vector<std::string> journal;
    // Passed to the scene's constructor below, so it has to be declared, and thereby constructed,
    // first.
    ContentLibrary content;
    Scene scene{platform.services(), content};
};

} // namespace

TEST_F(SceneTest, LifecycleOrder) {
    GameObject& parent = scene.CreateObject("parent");
    parent.AddBehaviour<Journal>(journal, "parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddBehaviour<Journal>(journal, "child");

    // Starts both behaviours before stepping either one, parent before child. The Update that
    // follows logs no second Start.
    scene.FixedStep();
    scene.Update(0.016f);
    // Destroyed between steps: skipped by the next step, then gone at its end.
    scene.Destroy(parent);
    // The child goes with its parent and logs its OnDestroy first. Neither logs another
    // FixedUpdate, so the destroy was honoured before the pass reached them.
    scene.FixedStep();

    const std::vector<std::string> expected = {
        "parent.Start",  "child.Start",  "parent.FixedUpdate", "child.FixedUpdate", "parent.Update",
        "child.Update",  "child.OnDestroy", "parent.OnDestroy",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
}

namespace {
// Destroys every other object of its kind while the pass is running.
class Destroyer : public Behaviour {
public:
    explicit Destroyer(int& calls) : calls_(calls) {}
    // The tag search also returns the object this runs on, so the caller is destroyed along with
    // the others. The counter goes up before that, once for each call that really ran.
    void FixedUpdate() override {
        ++calls_;
        for (auto* other : scene().FindObjectsWithTag("victim")) {
            scene().Destroy(*other);
        }
    }

private:
    int& calls_;
};
} // namespace

// Three victims each carry a Destroyer. The first call destroys all three, so the count stays at 1
// instead of reaching 3, and the scene is empty once the step has ended.
TEST_F(SceneTest, DestroyDuringAPassTakesEffectAfterIt) {
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject& object = scene.CreateObject("victim" + std::to_string(i));
        object.SetTag("victim");
        object.AddBehaviour<Destroyer>(calls);
    }
    scene.FixedStep();
    EXPECT_EQ(calls, 1) << "the first destroyed the others; they were skipped, not run half-destroyed";
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, InactiveObjectsDoNotRunAndStartWhenActivated) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddBehaviour<Journal>(journal, "child");
    // Only the parent is switched off. The child is left alone and still stops, because activity
    // is read through the hierarchy; its Start is put off too, not just its steps.
    parent.SetActive(false);
    scene.FixedStep();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    scene.FixedStep();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Start", "child.FixedUpdate"}));
}

// Both objects carry the tag: the single lookup gives the parent, which was created first, and the
// list lookup gives both. Path joins the names from the root down with slashes.
TEST_F(SceneTest, FindsByNameTagAndClass) {
    GameObject& a = scene.CreateObject("Oven");
    a.SetTag("Item");
    GameObject& b = scene.CreateObject("Shelf", &a);
    b.SetTag("Item");
    auto& journalBehaviour = b.AddBehaviour<Journal>(journal, "b");
    EXPECT_EQ(scene.Find("Shelf"), &b);
    EXPECT_EQ(scene.FindWithTag("Item"), &a);
    EXPECT_EQ(scene.FindObjectsWithTag("Item").size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Journal>(), &journalBehaviour);
    EXPECT_EQ(a.FindDescendant("Shelf"), &b);
    EXPECT_EQ(b.Path(), "Oven/Shelf");
    EXPECT_EQ(scene.ObjectById(b.id()), &b);
}

TEST_F(SceneTest, TemplatesBuildASubtreeUnderTheParent) {
    // The builder has to hang its root under the parent it is handed and return that root, which
    // is what Instantiate gives back. Two calls give two separate subtrees, so nothing is shared
    // between the popups.
    Template popup("Popup", [](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = s.CreateObject("Popup", parent);
        s.CreateObject("Title", &root).AddText().SetText("Hello");
        return root;
    });
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& first = scene.Instantiate(popup, &canvas);
    GameObject& second = scene.Instantiate(popup, &canvas);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(canvas.children().size(), 2u);
    EXPECT_EQ(second.Child("Title")->text()->text(), "Hello");
}

TEST_F(SceneTest, LoadsTheRecordsOfANamedFolder) {
    struct Record {
        int id;
    };
    // The fixture's scene was already built on the fixture's own library, so this test fills a
    // second one and builds a second scene on it.
    ContentLibrary library;
    library.Add<Record>("Tasks", {{0}, {1}, {2}});
    Scene withContent(platform.services(), library);
    EXPECT_EQ(withContent.LoadAll<Record>("Tasks").size(), 3u);
    // A lookup needs both the folder name and the record type to match. A miss on either is an
    // empty result, not a failure.
    EXPECT_TRUE(withContent.LoadAll<Record>("Awards").empty());
    EXPECT_TRUE(withContent.LoadAll<int>("Tasks").empty()) << "another type finds nothing";
}

TEST_F(SceneTest, ReloadRebuildsAllButTheKeptObjects) {
    int builds = 0;
    // Counts its runs and puts the count into the label, so the journal tells the first build's
    // object (screen1) from the rebuilt one (screen2).
    scene.SetBuilder([&](Scene& s) {
        ++builds;
        s.CreateObject("Screen").AddBehaviour<Journal>(journal, "screen" + std::to_string(builds));
    });
    scene.Load();
    GameObject& kept = scene.CreateObject("SaveMgr");
    kept.AddBehaviour<Journal>(journal, "kept");
    scene.DontDestroyOnLoad(kept);
    scene.Update(0.016f);
    // Drops the Start and Update lines of the first frame, so that only the reload's own lines are
    // compared.
    journal.clear();

    // What runs between the scenes comes after the old objects' last call and before the new build.
    scene.RequestReload([&] { journal.push_back("between, builds " + std::to_string(builds)); });
    // The old scene still gets its full update before the reload. Then screen1 is destroyed, the
    // callback sees builds at 1, and the builder makes screen2, which has logged nothing because
    // its Start waits for a later pass. The kept object logs no OnDestroy; it and screen2 are the
    // two Journals found.
    scene.Update(0.016f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scene.Find("SaveMgr"), &kept);
    EXPECT_EQ(scene.FindObjectsOfType<Journal>().size(), 2u);
    EXPECT_EQ(journal, (std::vector<std::string>{"screen1.Update", "kept.Update", "screen1.OnDestroy",
                                                 "between, builds 1"}));
}

namespace {
class Counter : public Behaviour {
public:
    std::vector<double> ticks;
    std::vector<std::string> steps;

    // The callback captures this, so the calls have to end with the behaviour;
    // RepeatingCallsAndTheirOwnersEnd checks that they do.
    void Repeat(float delay, float period) {
        InvokeRepeating([this] { ticks.push_back(scene().time()); }, delay, period);
    }
    void RunThreeSegments(bool animation = false) {
        // The segment number lives in the lambda itself, so two routines started on one Counter
        // each begin at segment 0 while writing to the same steps. Each call returns the Wait that
        // decides when the next one comes. The label holds the time in tenths of a second, cut to
        // a whole number: 0.5 s reads as @5.
        Routine routine = [this, segment = 0]() mutable -> Wait {
            steps.push_back("segment" + std::to_string(segment) + "@" + std::to_string(int(scene().time() * 10)));
            ++segment;
            if (segment == 1) {
                return Wait::For(0.5f);
            }
            return segment == 2 ? Wait::NextFrame() : Wait::Finished();
        };
        if (animation) {
            StartAnimation(std::move(routine));
        } else {
            StartRoutine(std::move(routine));
        }
    }
};
} // namespace

TEST_F(SceneTest, RoutinesWaitAndResume) {
    auto& counter = scene.CreateObject("Counter").AddBehaviour<Counter>();
    counter.RunThreeSegments();
    EXPECT_EQ(counter.steps, (std::vector<std::string>{"segment0@0"})) << "the first segment runs at once";
    // The 0.5 s wait ends on the fifth frame of 0.1 s and NextFrame resumes on the sixth. The last
    // two frames show that a finished routine is not called again.
    for (int frame = 0; frame < 8; ++frame) {
        scene.Update(0.1f);
    }
    EXPECT_EQ(counter.steps, (std::vector<std::string>{"segment0@0", "segment1@5", "segment2@6"}));
}

TEST_F(SceneTest, AnAnimationRoutineCountsWhileItRuns) {
    GameObject& object = scene.CreateObject("Counter");
    auto& counter = object.AddBehaviour<Counter>();
    counter.RunThreeSegments();
    EXPECT_FALSE(scene.scheduler().animating()) << "a plain routine is no animation";
    counter.RunThreeSegments(true);
    EXPECT_TRUE(scene.scheduler().animating());
    for (int frame = 0; frame < 8; ++frame) {
        scene.Update(0.1f);
    }
    EXPECT_FALSE(scene.scheduler().animating()) << "an ended animation no longer counts";
    counter.RunThreeSegments(true);
    // The new animation is still in its 0.5 s wait when its owner goes, and the 0.1 s update is
    // too short to end it. The count can therefore only drop because of the destroy.
    scene.Destroy(object);
    scene.Update(0.1f);
    EXPECT_FALSE(scene.scheduler().animating()) << "nor one whose owner is gone";
}

TEST_F(SceneTest, RepeatingCallsAndTheirOwnersEnd) {
    GameObject& object = scene.CreateObject("Counter");
    auto& counter = object.AddBehaviour<Counter>();
    counter.Repeat(1.0f, 1.0f);
    // 35 frames of 0.1 s make 3.5 s, with calls due at 1, 2 and 3 s. Ending half way to the fourth
    // keeps float rounding from changing the count.
    for (int frame = 0; frame < 35; ++frame) {
        scene.Update(0.1f);
    }
    EXPECT_EQ(counter.ticks.size(), 3u);
    scene.Destroy(object);
    scene.Update(0.1f);
    EXPECT_TRUE(scene.scheduler().empty()) << "a destroyed behaviour's calls are dropped";
}

TEST_F(SceneTest, DelayedDestroy) {
    GameObject& gem = scene.CreateObject("Gem");
    scene.Destroy(gem, 5.0f);
    // 49 frames reach 4.9 s, just short of the delay. The 0.11 s frame after them goes to 5.01 s,
    // so rounding in the summed time cannot leave the object standing.
    for (int frame = 0; frame < 49; ++frame) {
        scene.Update(0.1f);
    }
    EXPECT_NE(scene.Find("Gem"), nullptr);
    scene.Update(0.11f);
    EXPECT_EQ(scene.Find("Gem"), nullptr);
}

TEST_F(SceneTest, ViewChangesListOnlyWhatChanged) {
    GameObject& label = scene.CreateObject("Label");
    Text& text = label.AddText();
    // Creating the object and adding its text count as changes too, so they are cleared away
    // before the part under test.
    scene.ClearChanges();
    text.SetText("12");
    text.SetText("12");
    label.SetLocalPosition({1, 2, 0});
    // One object with two kinds of change is listed once; the kinds are collected as bits in
    // changedProps.
    EXPECT_EQ(scene.changes().changed, (std::vector<GameObject*>{&label}));
    EXPECT_EQ(label.changedProps(), VIEW_TEXT | VIEW_TRANSFORM);
    scene.ClearChanges();
    text.SetText("12");
    EXPECT_TRUE(scene.changes().changed.empty()) << "setting the same value is no change";
}

TEST_F(SceneTest, AnObjectDestroyedAfterItChangedLeavesTheChangedList) {
    GameObject& label = scene.CreateObject("Label");
    Text& text = label.AddText();
    GameObject& kept = scene.CreateObject("Kept");
    scene.ClearChanges();
    text.SetText("gone");
    kept.SetLocalPosition({1, 2, 0});
    // Read before the destroy, since the reference is dead once the update has freed the object.
    // The destroyed list holds ids for the same reason, not pointers.
    const std::uint32_t id = label.id();
    scene.Destroy(label);
    scene.Update(0.1f);
    ASSERT_EQ(scene.Find("Label"), nullptr);
    EXPECT_EQ(scene.changes().destroyed, (std::vector<std::uint32_t>{id}));
    EXPECT_EQ(scene.changes().changed, (std::vector<GameObject*>{&kept})) << "the destroyed object left the list";
    // Clearing also resets the flags on the objects that were listed, not just the list.
    scene.ClearChanges();
    EXPECT_EQ(kept.changedProps(), 0u);
}

// Class names are matched as whole words between spaces: "spinning" and "x-spin" do not count as
// "spin". Switching on appends the word if it is absent, and switching off removes it with its
// spare space, so "button spin nav" becomes "button nav".
TEST_F(SceneTest, AStyleClassSwitchesAloneAndMarksOnlyAFlip) {
    struct Case {
        const char* style;
        bool on;
        const char* expected;
    };
    const Case cases[] = {
        {"", true, "spin"},
        {"button nav", true, "button nav spin"},
        {"button spin", true, "button spin"},
        {"spinning", true, "spinning spin"},
        {"spin", false, ""},
        {"spin button", false, "button"},
        {"button spin nav", false, "button nav"},
        {"button spin", false, "button"},
        {"button spinning x-spin", false, "button spinning x-spin"},
        {"spinning spin", false, "spinning"},
    };
    GameObject& star = scene.CreateObject("Star");
    for (const Case& c : cases) {
        star.SetStyle(c.style);
        // SetStyle marks the style as changed by itself; clearing here leaves only the mark made
        // by SetStyleClass.
        scene.ClearChanges();
        star.SetStyleClass("spin", c.on);
        EXPECT_EQ(star.style(), c.expected) << '"' << c.style << "\" " << (c.on ? "on" : "off");
        // A mark is expected only if the string really changed: "button spin" switched on stays as
        // it was and gives 0.
        EXPECT_EQ(star.changedProps(), star.style() == c.style ? 0u : VIEW_STYLE) << '"' << c.style << '"';
    }
}

// A button is out of reach when it is not interactable, when a layer above it is disabled or when
// a parent is inactive. Each condition is undone before the next is set, so a single cause blocks
// each press. A refused press returns false and does not run the action, which leaves the count at
// 1.
TEST_F(SceneTest, ButtonsTakePressesOnlyWhenReachable) {
    GameObject& panel = scene.CreateObject("Panel");
    DisplayLayer& layer = panel.AddDisplayLayer();
    GameObject& go = scene.CreateObject("GoButton", &panel);
    int presses = 0;
    Button& button = go.AddButton();
    button.SetAction([&] { ++presses; });
    EXPECT_TRUE(button.Press());
    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    button.SetInteractable(true);
    layer.SetEnabled(false);
    EXPECT_FALSE(button.Press());
    layer.SetEnabled(true);
    panel.SetActive(false);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(presses, 1);
}

namespace {
// Draws only: it overrides Update but not FixedUpdate.
class Drawer : public Behaviour {
public:
    explicit Drawer(std::vector<std::string>& journal) : journal_(journal) {}
    void Start() override { journal_.push_back("drawer.Start"); }
    void Update() override { journal_.push_back("drawer.Update"); }

private:
    std::vector<std::string>& journal_;
};

// Steps through what it inherits from Journal.
class LateJournal : public Journal {
public:
    using Journal::Journal;
};
} // namespace

// LateJournal declares no FixedUpdate of its own, yet the inherited one has to be called. The late
// behaviour logs nothing in the first step and update while hidden; the second step then starts it
// and steps it in the same pass.
TEST_F(SceneTest, ABehaviourInheritingItsFixedUpdateStepsAndAnInactiveOneStartsOnceShown) {
    scene.CreateObject("drawer").AddBehaviour<Drawer>(journal);
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddBehaviour<LateJournal>(journal, "late");
    scene.FixedStep();
    scene.Update(0.016f);
    hidden.SetActive(true);
    scene.FixedStep();
    const std::vector<std::string> expected = {"drawer.Start", "drawer.Update", "late.Start", "late.FixedUpdate"};
    EXPECT_EQ(journal, expected);
}

namespace {
// Asks for a present at every step and counts the presents it gets.
class Presenter : public Behaviour {
public:
    explicit Presenter(int& presents) : presents_(presents) {}
    // Asks again at each step without checking for an open request; repeated requests are merged
    // into one Present by the scene.
    void FixedUpdate() override { scene().RequestPresent(*this); }
    void Present() override { ++presents_; }

private:
    int& presents_;
};
} // namespace

TEST_F(SceneTest, APresentRunsOnceForAllTheStepsThatAskedAndNotForADestroyedBehaviour) {
    int kept = 0;
    int destroyed = 0;
    scene.CreateObject("kept").AddBehaviour<Presenter>(kept);
    GameObject& doomed = scene.CreateObject("doomed");
    doomed.AddBehaviour<Presenter>(destroyed);
    for (int i = 0; i < 3; ++i) {
        scene.FixedStep();
    }
    scene.PresentPending();
    EXPECT_EQ(kept, 1) << "three steps asked; one present draws them";
    // Both behaviours ask in this step, so the doomed one already has a request waiting when it is
    // destroyed.
    scene.FixedStep();
    scene.Destroy(doomed);
    scene.FixedStep();
    scene.PresentPending();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(destroyed, 1) << "the destroyed behaviour's request goes with it";
    scene.PresentPending();
    EXPECT_EQ(kept, 2) << "nothing asked since the last present";
}

TEST_F(SceneTest, AnObjectShownAndHiddenAgainAfterTheStartUpPassLetsThePageSleep) {
    GameObject& flash = scene.CreateObject("flash");
    flash.SetActive(false);
    flash.AddBehaviour<Drawer>(journal);
    scene.Update(0.016f);
    // The argument is the upper limit: with nothing waiting to start, all 60 steps may pass, while
    // a shown behaviour that has not started brings the answer down to 0.
    EXPECT_EQ(scene.StepsBeforeShown(60), 60);
    // Shown after the frame's start-up pass: its behaviour waits to start, and the page with it.
    flash.SetActive(true);
    EXPECT_EQ(scene.StepsBeforeShown(60), 0);
    flash.SetActive(false);
    EXPECT_EQ(scene.StepsBeforeShown(60), 60) << "nothing left to start";
    flash.SetActive(true);
    EXPECT_EQ(scene.StepsBeforeShown(60), 0) << "shown again, it still has to start";
    // Shown twice but started once: Start and the first Update both happen within this frame.
    scene.Update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"drawer.Start", "drawer.Update"}));
}
