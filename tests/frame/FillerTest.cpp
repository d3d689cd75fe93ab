/*
 * Checks a progress bar whose fill is the x scale of a child object, and the callback that
 * announces a full bar. Increments reach the fill at once, over later frames with slowFill, or as
 * hidden progress while the bar is super-charged. Other tests cover what the renderer is told
 * (changed objects and a fill rate), the arrow position kept per scene, and jumps that stand in
 * for many increments. The fixture's bar starts empty with its arrow hidden, and its callback
 * counts into calls.
 */
#include "frame/view/Filler.h"
#include "frame/core/Scene.h"
#include "tests/support/TestPlatform.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

class FillerTest : public PlatformTest {
protected:
    // Builds the bar before any frame runs. The arrow has to be in place by then, because the
    // arrow test reads a startX of -40 with no further setup. The closing Update gives the
    // behaviours their first frame, so each test starts from a bar that is already running.
    void SetUp() override {
        GameObject& bar = scene.CreateObject("Bar");
        filler = &bar.AddBehaviour<Filler>();
        filler->Fill = &scene.CreateObject("Fill", &bar);
        filler->Fill->SetLocalScale({0, 1, 1});
        arrow = &scene.CreateObject("Arrow", &bar);
        arrow->SetLocalPosition({-40, 3, 0});
        arrow->SetActive(false);
        filler->SlidingArrow = arrow;
        filler->FinishedCallBack = [this] { ++calls; };
        scene.Update(0.016f);
    }

    // Reads the scale of the child object, from 0 to 1, so the tests check what is drawn and not a
    // number the Filler keeps for itself.
    float fill() const { return filler->Fill->localScale().x; }
    void Frame() { scene.Update(0.016f); }

    ContentLibrary content;
    Scene scene{platform.services(), content};
    Filler* filler = nullptr;
    GameObject* arrow = nullptr;
    int calls = 0;
};

} // namespace

TEST_F(FillerTest, ImmediateIncrementsClampAndCallBackInsideTheFilledCall) {
    filler->slowFill = false;
    filler->IncrementFillPercentage = 0.3f;
    // The fourth step would make 1.2 and is clamped to 1. The callback has to have run by the time
    // that Increment returns, with no frame in between.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        filler->Increment(1);
        EXPECT_FLOAT_EQ(fill(), expected[i]);
        EXPECT_EQ(calls, i == 3 ? 1 : 0) << "after increment " << i + 1;
    }
    filler->Increment(1);
    EXPECT_EQ(calls, 2) << "a full bar nobody cleared announces itself again";
    EXPECT_EQ(filler->AnimatedFillRemaining, 0.0f) << "the excess is dropped";
}

TEST_F(FillerTest, EveryNewFillReachesTheRendererAndAnUnchangedOneDoesNot) {
    filler->slowFill = false;
    filler->IncrementFillPercentage = 0.5f;
    const std::vector<GameObject*> fillChanged{filler->Fill};
    for (const char* when : {"half", "full"}) {
        // Cleared before each increment, so the list holds what that one call changed: 0 to 0.5 in
        // the first round, 0.5 to 1 in the second.
        scene.ClearChanges();
        filler->Increment(1);
        EXPECT_EQ(scene.changes().changed, fillChanged) << when;
        EXPECT_EQ(filler->Fill->changedProps(), VIEW_TRANSFORM) << when;
    }
    scene.ClearChanges();
    filler->Increment(1);
    EXPECT_TRUE(scene.changes().changed.empty()) << "a full bar stays full";
}

TEST_F(FillerTest, HundredSmallIncrementsCompleteOnTheHundredth) {
    filler->slowFill = false;
    filler->IncrementFillPercentage = 0.01f;
    // 0.01 has no exact float, so a hundred additions need not sum to exactly 1. The bar must
    // still count as full on the hundredth increment, and not on the ninety-ninth.
    for (int i = 0; i < 99; ++i) {
        filler->Increment(1);
    }
    EXPECT_EQ(calls, 0);
    filler->Increment(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(FillerTest, SetPercentageClamps) {
    filler->SetPercentage(150);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_EQ(calls, 1);
    // A value below the range is clamped to 0 and announces nothing, so calls stays at the 1 that
    // the clamped 150 caused.
    filler->SetPercentage(-5);
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_EQ(calls, 1);
    // The comma operator sets the percentage before reading it. Percentages run from 0 to 100,
    // while the drawn fill runs from 0 to 1.
    EXPECT_FLOAT_EQ((filler->SetPercentage(42), filler->GetPercentage()), 42.0f);
}

TEST_F(FillerTest, SlowFillSpreadsOverFrames) {
    // slowFill keeps its default here. Increment leaves the drawn fill at 0 and the frames move
    // it, by half the bar each: 0, 0.5, 1. The callback comes from the frame that reaches full,
    // not from Increment.
    filler->IncrementFillPercentage = 1.0f;
    filler->Increment(1);
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_TRUE(filler->isAnimating());
    Frame();
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_EQ(calls, 1);
    filler->Increment(1);
    Frame();
    EXPECT_EQ(calls, 1) << "with slowFill, a full bar takes nothing more and calls nothing";
}

TEST_F(FillerTest, SuperChargedProgressIsHiddenAndAnnouncedPerFrame) {
    filler->slowFill = false;
    filler->IncrementFillPercentage = 0.09f;
    filler->SuperCharge();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(fill(), 1.0f);
    // Eleven increments of 0.09 make 0.99, just short of full, so the frame after them announces
    // nothing. The twelfth makes 1.08 and completes the hidden progress, though the drawn fill has
    // been 1 since SuperCharge.
    for (int i = 0; i < 11; ++i) {
        filler->Increment(1);
    }
    Frame();
    EXPECT_EQ(calls, 0);
    filler->Increment(1);
    EXPECT_EQ(calls, 0) << "completion waits for the frame step";
    Frame();
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 2) << "the owner did not reset the pending amount";
    // Clear drops the hidden amount and leaves the drawing full while the charge lasts. After
    // DeCharge a second Clear is needed to empty the drawn bar.
    filler->Clear();
    EXPECT_EQ(filler->AnimatedFillRemaining, 0.0f);
    EXPECT_EQ(fill(), 1.0f) << "a super-charged bar stays drawn full";
    filler->DeCharge();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(fill(), 1.0f) << "still drawn full until its owner clears it";
    filler->Clear();
    EXPECT_EQ(fill(), 0.0f);
}

TEST_F(FillerTest, TheSharedArrowCyclesOverNinetySixUnits) {
    EXPECT_EQ(Filler::Arrow(scene).startX, -40.0f);
    std::vector<float> seen;
    for (int frame = 0; frame < 97; ++frame) {
        // Read before the update, so seen[i] is the position after i updates. At one unit each,
        // seen[95] is 55. The next update reaches 56, which is -40 + 96, and goes back to -40.
        seen.push_back(Filler::Arrow(scene).position.x);
        Filler::staticUpdate(scene);
    }
    EXPECT_EQ(seen.front(), -40.0f);
    EXPECT_EQ(seen[95], -40.0f + 95);
    EXPECT_EQ(seen[96], -40.0f) << "jumps back once it reaches start + 96";
    // The arrow object is shown by the charge, and the next frame puts it at the scene's shared
    // position.
    filler->SuperCharge();
    Frame();
    EXPECT_EQ(arrow->localPosition(), Filler::Arrow(scene).position);
}

TEST_F(FillerTest, TwoScenesNeverShareTheArrow) {
    Scene other{platform.services(), content};
    // The other scene's position moves from 0 to 1 and does not jump to its new startX of 7. The
    // first scene's arrow has to keep both its values.
    Filler::Arrow(other).startX = 7;
    Filler::staticUpdate(other);
    EXPECT_EQ(Filler::Arrow(scene).startX, -40.0f);
    EXPECT_EQ(Filler::Arrow(scene).position.x, -40.0f);
    EXPECT_EQ(Filler::Arrow(other).position.x, 1.0f);
}

namespace {

// Adds `amount` to its bar in the fixed steps `plan` marks, as a station's timer does.
class StepFiller : public Behaviour {
public:
    // Plays one character of the plan in each fixed step. Once the plan has run out, at_ goes on
    // counting and the bar is left alone; the size test comes first so that plan is not read past
    // its end.
    void FixedUpdate() override {
        const bool increments = at_ < plan.size() && plan[at_] == '+';
        const bool clears = at_ < plan.size() && plan[at_] == 'c';
        ++at_;
        if (increments) {
            bar->Increment(amount);
        } else if (clears) {
            bar->Increment(amount);
            bar->Clear();
        }
    }

    Filler* bar = nullptr;
    float amount = 1;
    std::string plan;

private:
    std::size_t at_ = 0;
};

} // namespace

TEST_F(FillerTest, ABarFilledInEveryStepTellsItsRateAndNoOtherDoes) {
    // Each plan is the fixed steps before one frame: '+' increments, 'c' increments then clears
    // (a bake done), '.' leaves the bar alone. After the frame, a bar wants the next one when it
    // may have begun a run whose rate that frame tells.
    const struct {
        const char* plan;
        bool byItems;
        float rate;
        bool needsFrames;
        const char* why;
    } cases[] = {
        {"++++", false, 0.05f, false, "a timer's steady fill"},
        {"+++.", false, 0.0f, false, "it stopped in the last step"},
        {"+..+", false, 0.0f, true, "one increment is no run yet, but may begin one"},
        {"+++c", false, 0.0f, true, "emptied after its last increment: it may not go on, or may"},
        {"++c+", false, 0.05f, false, "emptied and going on"},
        {"+..+", true, 0.0f, false, "an item added to a batch begins no run"},
        {"++++", true, 0.0f, false, "a batch is drawn item by item, never at a rate"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so no increments from an earlier plan count towards this
        // bar's rate.
        Scene fresh{platform.services(), content};
        GameObject& bar = fresh.CreateObject("Bar");
        Filler& timer = bar.AddBehaviour<Filler>();
        timer.slowFill = false;
        timer.fillsByItems = c.byItems;
        // Four steps add at most 0.004, far from full, so no completion disturbs the rate.
        timer.IncrementFillPercentage = 0.001f;
        timer.Fill = &fresh.CreateObject("Fill", &bar);
        timer.Fill->SetLocalScale({0, 1, 1});
        StepFiller& owner = bar.AddBehaviour<StepFiller>();
        owner.bar = &timer;
        owner.plan = c.plan;
        for (std::size_t step = 0; step < std::string_view(c.plan).size(); ++step) {
            fresh.FixedStep();
        }
        // One frame covers the four fixed steps of 0.02 s. A steady 0.001 per step is 0.001 / 0.02
        // = 0.05 of the bar per second, the rate the table expects.
        fresh.Update(0.08f);
        EXPECT_NEAR(timer.Fill->scaleRateX(), c.rate, 1e-6f) << c.plan << ": " << c.why;
        EXPECT_EQ(timer.NeedsFrames(), c.needsFrames) << c.plan << ": " << c.why;
    }
}

TEST_F(FillerTest, JumpsAddWhatIncrementsAddAndStopJustBeforeTheFill) {
    struct Rate {
        float increment;
        float amount;
    };
    // Rates whose float sums round differently from their products, a boost factor among them.
    const Rate rates[] = {{0.01f, 1}, {0.0123f, 1}, {1.0f / 3.0f, 1}, {0.002f, 2.5f}, {0.00737f, 1.7f}};
    filler->slowFill = false;
    for (const Rate& rate : rates) {
        filler->IncrementFillPercentage = rate.increment;
        filler->Clear();
        std::vector<float> stepped;
        // Records the fill after each single increment up to the one that calls back. The length
        // of stepped is then the number of increments a full bar takes, 100 for the rate of 0.01,
        // and its entries are the reference for the jumps below.
        for (calls = 0; calls == 0;) {
            filler->Increment(rate.amount);
            stepped.push_back(fill());
        }
        for (int chunk : {1, 7, 13, 400}) {
            filler->Clear();
            calls = 0;
            int made = 0;
            while (calls == 0) {
                // Answers how many increments, at most chunk, can be made without filling the bar;
                // 0 means the next one fills it. At 0.01 with a chunk of 7 that gives fourteen
                // jumps of 7, one of 1, and then the hundredth increment made by Increment itself,
                // so that the callback runs.
                const int quiet = filler->IncrementsBeforeFull(rate.amount, chunk);
                if (quiet == 0) {
                    filler->Increment(rate.amount);
                    ++made;
                    ASSERT_EQ(calls, 1) << rate.increment << " chunk " << chunk << ": only the filling call is stepped";
                    break;
                }
                filler->SkipIncrements(rate.amount, quiet);
                made += quiet;
                ASSERT_EQ(calls, 0);
                // Compared exactly, because a jump has to round as repeated additions do; one
                // multiplication could differ in the last bits. quiet is above 0 here, so made is
                // at least 1 and the index is valid.
                ASSERT_EQ(fill(), stepped[static_cast<std::size_t>(made - 1)]) << rate.increment << " chunk " << chunk;
            }
            EXPECT_EQ(made, static_cast<int>(stepped.size())) << rate.increment << " chunk " << chunk;
        }
    }
}

TEST_F(FillerTest, AJumpOfASuperChargedBarHoldsItsHiddenProgressAsStepsDo) {
    filler->slowFill = false;
    filler->IncrementFillPercentage = 0.13f;
    filler->SuperCharge();
    // Fifty increments of 0.13 * 1.5 = 0.195 go far past full, yet the whole chunk is allowed,
    // since no Increment call of a charged bar calls back.
    EXPECT_EQ(filler->IncrementsBeforeFull(1.5f, 50), 50) << "a super-charged bar announces from frames only";
    for (int i = 0; i < 4; ++i) {
        filler->Increment(1.5f);
    }
    const float stepped = filler->AnimatedFillRemaining;
    // Back to 0, so the jump starts where the four steps did. Both should hold about 0.78.
    filler->AnimatedFillRemaining = 0;
    filler->SkipIncrements(1.5f, 4);
    EXPECT_EQ(filler->AnimatedFillRemaining, stepped);
    filler->SkipIncrements(1.5f, 40);
    EXPECT_EQ(filler->AnimatedFillRemaining, 1.0f) << "clamped at full";
    EXPECT_EQ(calls, 0);
}
