#include "frame/Scene.h"
#include "frame/ViewBatchWriter.h"
#include "tests/support/TestPlatform.h"

namespace {

class ViewBatchWriterTest : public PlatformTest {
protected:
    ContentLibrary content;
    Scene scene{platform.services(), content};
};

} // namespace

TEST_F(ViewBatchWriterTest, ANewObjectComesWithItsFullState) {
    GameObject& label = scene.CreateObject("Price");
    label.SetSize({80, 20});
    label.AddText().SetText("Say \"hi\"\n");
    EXPECT_EQ(ViewBatchWriter::Write(scene), R"([["c",1,0,"Price"],["a",1,1],["t",1,0,0,1,1,0],["r",1,80,20],)"
                                             R"(["s",1,""],["x",1,"Say \"hi\"\u000a",[1,1,1,1]]])");
}

TEST_F(ViewBatchWriterTest, LaterBatchesCarryOnlyWhatChanged) {
    GameObject& parent = scene.CreateObject("Bar");
    GameObject& fill = scene.CreateObject("Fill", &parent);
    fill.AddImage();
    scene.ClearChanges();
    fill.SetLocalScale({0.5f, 1, 1});
    GameObject& gone = scene.CreateObject("Gone");
    scene.Destroy(gone);
    scene.FixedStep();
    scene.Destroy(parent);
    scene.FixedStep();
    EXPECT_EQ(ViewBatchWriter::Write(scene), R"([["d",1],["d",2]])")
        << "the scale change of a destroyed object and the short-lived object are left out";
}

TEST_F(ViewBatchWriterTest, AnEmptyFrameIsAnEmptyBatch) {
    scene.CreateObject("Quiet");
    scene.ClearChanges();
    EXPECT_EQ(ViewBatchWriter::Write(scene), "[]");
}
