/*
 * Compares the exact JSON text the writer produces for a scene's changes. A batch is an array of
 * records, each led by a short kind and the object's id; ids count up from 1 in order of creation.
 * What has been drawn carries over between batches, so a test writes, calls ClearChanges, changes
 * something and writes again.
 */
#include "frame/core/Scene.h"
#include "frame/view/ViewBatchWriter.h"
#include "tests/support/TestPlatform.h"

#include <limits>

namespace {

class ViewBatchWriterTest : public PlatformTest {
protected:
    ContentLibrary content;
    Scene scene{platform.services(), content};
    ViewBatchWriter writer;

    // The renderer has drawn everything so far.
    void DrawnSoFar() {
        // Has to come before the clear, since it reads the very changes that the clear throws
        // away.
        writer.Write(scene);
        scene.ClearChanges();
    }
};

} // namespace

TEST_F(ViewBatchWriterTest, ANewObjectComesWithWhatANewElementWouldNotShow) {
    GameObject& label = scene.CreateObject("Price");
    label.SetSize({80, 20});
    label.AddText().SetText("Say \"hi\"\n");
    GameObject& button = scene.CreateObject("Go", &label);
    button.AddButton();
    button.AddImage();
    button.SetActive(false);
    // A "c" record holds the object's id, its parent's id (0 for a root) and its name. The line
    // break in the text comes out as an escape, so the batch stays valid JSON.
    EXPECT_EQ(writer.Write(scene), R"([["c",1,0,"Price"],["r",1,80,20],["x",1,"Say \"hi\"\u000a",[1,1,1,1]],)"
                                             R"(["c",2,1,"Go"],["a",2,0],["b",2,1,"",""]])")
        << "defaults (active, unmoved, unstyled, no picture) are left out; a button always comes";
}

TEST_F(ViewBatchWriterTest, LaterBatchesCarryOnlyWhatChanged) {
    GameObject& parent = scene.CreateObject("Bar");
    GameObject& fill = scene.CreateObject("Fill", &parent);
    fill.AddImage();
    DrawnSoFar();
    fill.SetLocalScale({0.5f, 1, 1});
    // Created and destroyed between two batches, so the renderer never hears of id 3, neither its
    // creation nor its end.
    GameObject& gone = scene.CreateObject("Gone");
    scene.Destroy(gone);
    scene.FixedStep();
    scene.Destroy(parent);
    scene.FixedStep();
    EXPECT_EQ(writer.Write(scene), R"([["d",1],["d",2]])")
        << "the scale change of a destroyed object and the short-lived object are left out";
}

TEST_F(ViewBatchWriterTest, AnEmptyFrameIsAnEmptyBatch) {
    scene.CreateObject("Quiet");
    DrawnSoFar();
    EXPECT_EQ(writer.Write(scene), "[]");
}

TEST_F(ViewBatchWriterTest, NumbersAreShortFixedPointAndAlwaysValidJson) {
    GameObject& bar = scene.CreateObject("Bar");
    DrawnSoFar();
    bar.SetLocalPosition({-747, 12.5f, 0});
    // Four decimals are kept: one third becomes 0.3333, and -0.00001 rounds away entirely.
    bar.SetLocalScale({1.0f / 3.0f, -0.00001f, 1});
    bar.SetSize({std::numeric_limits<float>::infinity(), 3e16f});
    EXPECT_EQ(writer.Write(scene), R"([["t",1,-747,12.5,0.3333,0,0],["r",1,0,3e+16]])")
        << "trailing zeros dropped, a rounded-away negative is 0 (not -0), infinity is 0, a huge value stays exact enough";
}

TEST_F(ViewBatchWriterTest, AFillingScaleCarriesItsFineRateUntilItHolds) {
    GameObject& fill = scene.CreateObject("Fill");
    fill.SetLocalScale({0.25f, 1, 1});
    // Four decimals would lose the last digit of 0.00185, so the rate is written with more of
    // them, as an extra field at the end of the record.
    fill.SetScaleRateX(0.00185f);
    EXPECT_EQ(writer.Write(scene), R"([["c",1,0,"Fill"],["t",1,0,0,0.25,1,0,0.00185]])")
        << "a moving scale is no default, and a slow rate keeps its digits";
    scene.ClearChanges();
    fill.SetScaleRateX(0);
    EXPECT_EQ(writer.Write(scene), R"([["t",1,0,0,0.25,1,0]])") << "a rate of 0 is left out";
}

TEST_F(ViewBatchWriterTest, ASubtreeUnderAClosedLayerComesWhenTheLayerOpens) {
    GameObject& panel = scene.CreateObject("Panel");
    DisplayLayer& layer = panel.AddDisplayLayer();
    layer.SetEnabled(false);
    GameObject& title = scene.CreateObject("Title", &panel);
    scene.CreateObject("Ok", &panel).AddButton();
    EXPECT_EQ(writer.Write(scene), R"([["c",1,0,"Panel"],["L",1,0]])");
    scene.ClearChanges();

    title.SetSize({10, 5});
    // Takes id 4, which is not used again: the object created later gets 5.
    GameObject& gone = scene.CreateObject("Gone", &title);
    scene.Destroy(gone);
    scene.FixedStep();
    EXPECT_EQ(writer.Write(scene), "[]") << "nothing of a closed subtree is sent, not even its destroys";
    scene.ClearChanges();

    layer.SetEnabled(true);
    title.SetSize({12, 5});
    scene.CreateObject("Late", &title);
    // The order follows the tree, not creation: Late (5) comes right after its parent Title (2)
    // and before Ok (3). Title's size of 10 by 5 was never sent; only the current 12 by 5 is.
    EXPECT_EQ(writer.Write(scene), R"([["L",1,1],["c",2,1,"Title"],["r",2,12,5],["c",5,2,"Late"],)"
                                   R"(["c",3,1,"Ok"],["b",3,1,"",""]])")
        << "each object once, with its state of now, children after their parent, siblings in order";
    scene.ClearChanges();

    layer.SetEnabled(false);
    // Title was drawn while the layer was open, so its changes are still sent after the layer
    // closes, unlike before its first showing.
    title.SetSize({20, 5});
    EXPECT_EQ(writer.Write(scene), R"([["L",1,0],["r",2,20,5]])") << "a drawn object stays drawn";
}
