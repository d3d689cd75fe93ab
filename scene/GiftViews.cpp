/*
 * Builds the gift box popup, the free gift panel and the red dot on the inventory button.
 * BuildGiftViews looks up InventoryMgr and TaskMgr, which must exist by then, and gives both the
 * same layer and popup template, so hourly and bought gifts share one opening scene. The popup's
 * parts are wired to a GiftUnboxing behaviour, while the panel and the dot are wired to
 * InventoryMgr, which switches their states.
 */
#include "scene/GiftViews.h"

#include "frame/core/Scene.h"
#include "frame/view/Filler.h"
#include "gifts/GiftUnboxing.h"
#include "inventory/InventoryMgr.h"
#include "recipebook/TaskMgr.h"
#include "scene/PantryColumn.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"

#include <cassert>

namespace {

using namespace kit;

constexpr Vec2 STAGE{375, 667};
constexpr Vec2 BOX{220, 220};
constexpr Color TIME_FILL{0.55f, 0.78f, 0.35f, 1};
const std::string ART = "art/gifts/";

// Children are drawn in order: the opened box around the prize, the closed box, the flash over
// them, then the badge, the banner and the two buttons, which stay pressable through the flash.
GameObject& BuildGiftUnboxing(Scene& scene, GameObject* parent) {
    GameObject& root = Box(scene, parent, "GiftUnboxing", {0, 0}, STAGE, "popup-backdrop gift-backdrop stretch-y");
    // Named by its title, which the gift sets; Continue, once shown, is its close.
    root.AddPopup().Declare("");
    GiftUnboxing& gift = root.AddBehaviour<GiftUnboxing>();
    // Two sets of box art are supplied, hourly and ordinary, each with a front, a back and a
    // closed box. The box pictures below start empty, so one build serves both kinds.
    gift.HourlyFront = ART + "hourly_front.svg";
    gift.HourlyBack = ART + "hourly_back.svg";
    gift.HourlyFull = ART + "hourly_full.svg";
    gift.GiftFront = ART + "gift_front.svg";
    gift.GiftBack = ART + "gift_back.svg";
    gift.GiftFull = ART + "gift_full.svg";
    gift.Coin = "art/ui/coin.svg";
    gift.Gem = "art/ui/gem.svg";
    // The object and its image are both kept: one to move or hide the half, the other to set its
    // art.
    gift.BoxBack = &Picture(scene, &root, "BoxBack", {0, 0}, BOX, "", "gift-half");
    gift.GiftBackImage = gift.BoxBack->image();
    gift.Item = &Picture(scene, &root, "Item", {0, 40}, {110, 110}, "", "gift-prize").AddImage();
    gift.BoxFront = &Picture(scene, &root, "BoxFront", {0, 0}, BOX, "", "gift-half");
    gift.GiftFrontImage = gift.BoxFront->image();
    gift.FullBox = &Picture(scene, &root, "FullBox", {0, 20}, BOX, "", "gift-box");
    gift.GiftFullImage = gift.FullBox->image();
    gift.WhiteFade = &Picture(scene, &root, "WhiteFade", {0, 0}, STAGE, ART + "flash.svg", "gift-flash stretch-y").AddImage();
    // The flash covers the whole stage from the start, so it begins with alpha 0 to leave the box
    // visible.
    gift.WhiteFade->SetColor({1, 1, 1, 0});
    gift.LvlUp = &Picture(scene, &root, "LvlUp", {78, 96}, {72, 72}, ART + "level_up.svg", "gift-badge");
    gift.TitleBox = &Box(scene, &root, "TitleBox", {0, 190}, {300, 64}, "gift-banner");
    // The title is a child of the banner, so hiding or moving the banner takes the text with it.
    gift.Title = Label(scene, gift.TitleBox, "Title", {0, 0}, {280, 48}, "", "gift-title").text();
    gift.OpenBtn = &OnPress(TextButton(scene, &root, "OpenBtn", {0, -200}, {170, 52}, "Open", "button button-primary"),
                            [&gift] { gift.Open(); });
    // Sits exactly where the Open button is, at (0, -200) with the same size, so the two are meant
    // to be shown in turn.
    gift.ContinueBtn =
        &OnPress(TextButton(scene, &root, "ContinueBtn", {0, -200}, {170, 52}, "Continue", "button button-primary"),
                 [&gift] { gift.Continue(); });
    // Closing the popup goes through Continue, so the gift's own ending is run.
    root.popup()->SetCloseButton(gift.ContinueBtn);
    gift.fall = SoundClip{"gift_fall", 0.45f};
    gift.Opening = SoundClip{"gift_open", 1.1f};
    gift.Show = SoundClip{"gift_show", 0.8f};
    return root;
}

Template GiftUnboxingTemplate() {
    return Template("GiftUnboxing", [](Scene& scene, GameObject* parent) -> GameObject& {
        // The builder is a separate function, so the template only has to forward the scene and
        // the parent.
        return BuildGiftUnboxing(scene, parent);
    });
}

void BuildHourlyPanel(Scene& scene, GameObject& panels, InventoryMgr& inventory) {
    GameObject& panel = Box(scene, &panels, "HourlyGift", pantry::Centre(pantry::HOURLY_GIFT),
                            pantry::Size(pantry::HOURLY_GIFT), "panel hourly-gift");
    Picture(scene, &panel, "HourlyGiftArt", {-118, 0}, {86, 86}, ART + "hourly_full.svg", "icon");
    Label(scene, &panel, "HourlyGiftTitle", {40, 42}, {230, 28}, "Free Gift", "panel-title");
    // The waiting box and the available box take the same place on the panel, and the manager
    // swaps them through its two pointers.
    GameObject& waiting = Box(scene, &panel, "HourlyWaiting", {40, -14}, {230, 80});
    inventory.HourlyWaiting = &waiting;
    Label(scene, &waiting, "NextGiftLabel", {0, 22}, {220, 22}, "Next gift in", "panel-label");
    inventory.HourlyTimeText = Label(scene, &waiting, "HourlyTimeText", {0, 0}, {220, 24}, "", "panel-value").text();
    inventory.HourlyTimeBar = &kit::Bar(scene, &waiting, "HourlyTimeBar", {0, -26}, {200, 14}, TIME_FILL);
    GameObject& available = Box(scene, &panel, "HourlyAvailable", {40, -14}, {230, 80});
    inventory.HourlyAvailable = &available;
    Label(scene, &available, "ReadyLabel", {0, 22}, {220, 22}, "Your gift is ready!", "panel-label");
    OnPress(TextButton(scene, &available, "ClaimButton", {0, -16}, {150, 40}, "Claim", "button button-primary"),
            [&inventory] { inventory.ClaimHourlyVideoReward(); });
    // The panel starts in the waiting state, with the claim button out of reach.
    available.SetActive(false);
}

void BuildRedDot(Scene& scene, GameObject& canvas, InventoryMgr& inventory) {
    // The dot hangs on the shell's button, so it follows that button; the name must match the one
    // the shell uses.
    GameObject* button = canvas.FindDescendant("InventoryButton");
    assert(button && "BuildGiftViews: the shell's InventoryButton carries the gift's red dot");
    // With the button's centre as origin, (26, 22) places the dot towards its upper right corner.
    inventory.GiftNotifRedDot = &Box(scene, button, "GiftNotifRedDot", {26, 22}, {14, 14}, "notif-dot");
    inventory.GiftNotifRedDot->SetActive(false);
}

} // namespace

void BuildGiftViews(Scene& scene, const ShellLayout& shell) {
    InventoryMgr* inventory = scene.FindObjectOfType<InventoryMgr>();
    TaskMgr* book = scene.FindObjectOfType<TaskMgr>();
    // The assert is dropped in release builds, so the order of calls in the scene is what really
    // guarantees both managers.
    assert(inventory && book && "BuildGiftViews: build the recipe book and the inventory first");
    // Above the popups, so that a gift box opened from a popup shows over it.
    GameObject& layer = Box(scene, shell.canvas, "GiftCanvas", {0, 0}, STAGE, "gift-layer stretch-y");
    inventory->GiftCanvas = &layer;
    inventory->HourlyGiftShowcase = GiftUnboxingTemplate();
    book->GiftCanvas = &layer;
    // Taken from the inventory's template, so that one has to be assigned first.
    book->GiftOpenShowcase = inventory->HourlyGiftShowcase;
    // The free gift joins the other panels that an event moves down.
    BuildHourlyPanel(scene, *shell.pantryPanels, *inventory);
    BuildRedDot(scene, *shell.canvas, *inventory);
}
