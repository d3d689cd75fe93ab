/*
 * Checks which object takes input while popups are open. Dialog templates are instantiated into a
 * scene, and PopupLayer finds the topmost shown popup, then accepts or refuses a press depending
 * on whether the button belongs to it. Closing goes through an OK button that destroys its popup,
 * and Settle ends the step where a test needs that finished. The last test reads the same state
 * from the batch text written for the view.
 */
#include "frame/core/Scene.h"
#include "frame/view/PopupLayer.h"
#include "frame/view/ViewBatchWriter.h"
#include "tests/support/TestPlatform.h"

#include <cstdint>
#include <string>

namespace {

// A screen with one button, and a popup template with an OK button that closes it.
class PopupLayerTest : public PlatformTest {
protected:
    ContentLibrary content;
    Scene scene{platform.services(), content};
    PopupLayer input{scene};
    int screenPresses = 0;
    // Members are initialised in the order they are declared, and Button() uses scene, so this one
    // has to stay below it.
    GameObject& screenButton = Button(nullptr, "ScreenButton", [this] { ++screenPresses; });

    GameObject& Button(GameObject* parent, const std::string& name, Button::Action action) {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddButton().SetAction(std::move(action));
        return object;
    }
    // The name doubles as the popup's declared kind, so two instances of one template count as the
    // same kind. With closable false the OK button is still there, but Escape has no button to
    // press.
    Template Dialog(const std::string& name, bool closable = true) {
        return Template(name, [this, name, closable](Scene& s, GameObject* parent) -> GameObject& {
            GameObject& root = s.CreateObject(name, parent);
            root.AddPopup().Declare(name);
            // Holds the root being built, so the OK button of each instance closes that instance
            // and no other.
            GameObject& ok = Button(&root, "OK", [&s, &root] { s.Destroy(root); });
            if (closable) {
                root.popup()->SetCloseButton(&ok);
            }
            return root;
        });
    }
    // Ends the step, as the frame after a tap does.
    void Settle() { scene.Update(0.016f); }
};

} // namespace

TEST_F(PopupLayerTest, OnlyTheTopPopupTakesInputUntilItCloses) {
    GameObject& first = scene.Instantiate(Dialog("First"));
    EXPECT_FALSE(input.Press(screenButton.id()));
    EXPECT_EQ(screenPresses, 0);

    // Drawn later, so on top: the first popup's button is behind it now.
    GameObject& second = scene.Instantiate(Dialog("Second"));
    EXPECT_EQ(input.Top(), &second);
    EXPECT_FALSE(input.Press(first.Child("OK")->id()));
    EXPECT_TRUE(input.Press(second.Child("OK")->id()));
    // No Settle in between: a popup destroyed by its button stops being the top one at once, and
    // the popup below takes input within the same step.
    EXPECT_EQ(input.Top(), &first);
    EXPECT_TRUE(input.Press(first.Child("OK")->id()));
    Settle();

    EXPECT_EQ(input.Top(), nullptr);
    EXPECT_TRUE(input.Press(screenButton.id()));
    EXPECT_EQ(screenPresses, 1);
}

TEST_F(PopupLayerTest, AHiddenPopupBlocksNothing) {
    GameObject& popup = scene.Instantiate(Dialog("Sheet"));
    popup.SetActive(false);
    EXPECT_TRUE(input.Press(screenButton.id()));
    popup.SetActive(true);
    EXPECT_FALSE(input.Press(screenButton.id()));
    // Under a display layer that is off, as a popup built once and shown on demand is.
    GameObject& layer = scene.CreateObject("Layer");
    layer.AddDisplayLayer().SetEnabled(false);
    GameObject& layered = scene.Instantiate(Dialog("Layered"), &layer);
    // The layered popup is the newer one, but its layer is off, so the older one stays on top
    // until the layer is enabled.
    EXPECT_EQ(input.Top(), &popup);
    layer.displayLayer()->SetEnabled(true);
    EXPECT_EQ(input.Top(), &layered);
}

TEST_F(PopupLayerTest, ASecondPopupOfAKindWhileTheFirstIsShownIsDropped) {
    const Template warning = Dialog("Warning");
    GameObject& first = scene.Instantiate(warning);
    // Keeps the id instead of a reference, because the object is gone after Settle and a reference
    // to it would dangle.
    const std::uint32_t second = scene.Instantiate(warning).id();
    Settle();

    EXPECT_EQ(scene.ObjectById(second), nullptr);
    EXPECT_EQ(input.Top(), &first);
    EXPECT_EQ(scene.popups().size(), 1u);
    // Once the first has closed, the kind may open again.
    input.Press(first.Child("OK")->id());
    Settle();
    GameObject& again = scene.Instantiate(warning);
    Settle();
    EXPECT_EQ(input.Top(), &again);
}

TEST_F(PopupLayerTest, EscapePressesTheTopPopupsCloseButtonWhereItHasOne) {
    scene.Instantiate(Dialog("MustAnswer", false));
    EXPECT_FALSE(input.Escape());
    const std::uint32_t closable = scene.Instantiate(Dialog("Closable")).id();
    EXPECT_TRUE(input.Escape());
    Settle();
    EXPECT_EQ(scene.ObjectById(closable), nullptr);
    // MustAnswer is on top again. It refuses Escape and still blocks the screen button, since
    // having no close button does not let input through.
    EXPECT_FALSE(input.Escape());
    EXPECT_FALSE(input.Press(screenButton.id()));
}

TEST_F(PopupLayerTest, TheBatchNamesEachPopupAndTheTopOneAsItChanges) {
    ViewBatchWriter writer;
    // The first write covers the scene as it stands. Clearing the changes after it leaves the
    // popup as what the next batch has to tell.
    writer.Write(scene);
    scene.ClearChanges();
    GameObject& popup = scene.Instantiate(Dialog("Ask"));
    const std::string id = std::to_string(popup.id());
    const std::string opened = writer.Write(scene);
    scene.ClearChanges();
    EXPECT_NE(opened.find(R"(["p",)" + id + R"(,"Ask"])"), std::string::npos) << opened;
    // The entry for the top popup has to end the batch. Its fixed characters number 8: six before
    // the id and the two closing brackets. For an id of 12 the last ten characters are compared.
    EXPECT_EQ(opened.substr(opened.size() - 8 - id.size()), R"(,["m",)" + id + "]]") << opened;

    input.Press(popup.Child("OK")->id());
    Settle();
    // With no popup left, the entry carries 0 in place of an id.
    EXPECT_NE(writer.Write(scene).find(R"(["m",0])"), std::string::npos);
}
