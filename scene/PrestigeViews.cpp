/*
 * Builds the panel for selling the store and the red dot at once, and stores the confirmation
 * popup and the loading overlay as templates for the shell manager to create when a sale needs
 * them. The manager's fields receive the texts, the bar and the button, which start empty, hidden
 * or disabled until it fills them in. A press on the sell button calls the manager's
 * ShowPrestigePopup, and the popup's own buttons call its SellStoreConfirm behaviour.
 */
#include "scene/PrestigeViews.h"

#include "frame/core/Scene.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"
#include "shell/GameMgr.h"
#include "shell/SellStoreConfirm.h"

#include <cassert>
#include <string>
#include <utility>

namespace {

using namespace kit;

constexpr Vec2 STAGE{375, 667};
constexpr Color LEVEL_BAR_COLOR{0.96f, 0.77f, 0.26f, 1};
const std::string GEM_PICTURE = "art/ui/gem.svg";

// Returns the button it was given, so that a button can be built, given its action and stored in
// one expression. The object must already carry a Button, as those from TextButton do.
GameObject& Pressed(GameObject& button, Button::Action action) {
    button.button()->SetAction(std::move(action));
    return button;
}

void BuildSellPanel(Scene& scene, GameObject& screen, GameMgr& shell) {
    GameObject& panel = Box(scene, &screen, "SellStorePanel", {0, -45}, {340, 230}, "panel sell-store");
    Filler& bar = kit::Bar(scene, &panel, "PrestigeProgress", {0, 92}, {300, 26}, LEVEL_BAR_COLOR);
    shell.PrestigeProgress = &bar;
    // A child of the bar with the same size, so the text stays centred on the bar wherever that is
    // moved.
    shell.PrestigeProgressText =
        Label(scene, &bar.gameObject(), "PrestigeProgressText", {0, 0}, {300, 26}, "", "panel-value").text();
    Label(scene, &panel, "RequiredLabel", {-30, 62}, {170, 22}, "Levels needed to sell:", "panel-label");
    shell.PrestigeRequiredText =
        Label(scene, &panel, "PrestigeRequiredText", {80, 62}, {50, 22}, "", "panel-value").text();
    shell.PrestigeText = Label(scene, &panel, "PrestigeText", {0, -5}, {316, 108}, "", "panel-text").text();
    Label(scene, &panel, "RewardLabel", {-128, -85}, {60, 22}, "Reward:", "panel-label");
    Picture(scene, &panel, "RewardGem", {-86, -85}, {24, 24}, GEM_PICTURE, "icon");
    shell.PrestigeRewardText =
        Label(scene, &panel, "PrestigeRewardText", {-44, -85}, {56, 28}, "--", "panel-value").text();
    GameObject& sell = TextButton(scene, &panel, "PrestigeBtn", {82, -85}, {140, 42}, "Sell Store", "button button-gem");
    shell.PrestigeBtn = &Pressed(sell, [&shell] { shell.ShowPrestigePopup(); });
    // Starts disabled, so that the sale cannot be opened before the manager has enabled the
    // button.
    sell.button()->SetInteractable(false);
}

void BuildRedDot(Scene& scene, GameObject& canvas, GameMgr& shell) {
    // The dot hangs on the shell's button, which is found by name, so the canvas must be complete
    // before this runs.
    GameObject* button = canvas.FindDescendant("PrestigeButton");
    assert(button && "BuildPrestigeViews: the shell's PrestigeButton carries the red dot");
    shell.prestigeNotifRedDot = &Label(scene, button, "prestigeNotifRedDot", {26, 22}, {16, 16}, "!", "notif-dot");
    shell.prestigeNotifRedDot->SetActive(false);
}

// The four reward pictures use the same place and start hidden, so whoever opens the popup has to
// activate the one that fits. Two active at once would lie on top of each other.
GameObject& RewardPicture(Scene& scene, GameObject& box, const std::string& name, const std::string& picture) {
    GameObject& shown = Picture(scene, &box, name, {0, 62}, {72, 72}, picture, "icon");
    shown.SetActive(false);
    return shown;
}

GameObject& BuildConfirm(Scene& scene, GameObject* parent) {
    auto [root, box] = kit::PopupFrame(scene, parent, "SellStoreConfirm", {320, 330}, "Sell your store?");
    // Each popup made from the template has its own behaviour, and both button actions capture
    // that one, so they act on the popup they sit in.
    SellStoreConfirm& popup = root.AddBehaviour<SellStoreConfirm>();
    popup.PrestigePopupCrate = &RewardPicture(scene, box, "PrestigePopupCrate", "art/ui/reward_crate.svg");
    popup.PrestigePopupChest = &RewardPicture(scene, box, "PrestigePopupChest", "art/ui/reward_chest.svg");
    popup.PrestigePopupGem = &RewardPicture(scene, box, "PrestigePopupGem", GEM_PICTURE);
    popup.PrestigePopupBag = &RewardPicture(scene, box, "PrestigePopupBag", "art/ui/reward_bag.svg");
    Picture(scene, &box, "GemIcon", {-40, 2}, {28, 28}, GEM_PICTURE, "icon");
    popup.PrestigePopupRewardText =
        Label(scene, &box, "PrestigePopupRewardText", {16, 2}, {90, 36}, "", "popup-amount").text();
    popup.PrestigePopupWaitText =
        Label(scene, &box, "PrestigePopupWaitText", {0, -62}, {290, 70}, "", "popup-body").text();
    Pressed(TextButton(scene, &box, "ConfirmButton", {-72, -132}, {130, 44}, "Sell", "button button-primary"),
            [&popup] { popup.Confirm(); });
    // Cancel is registered as the close button and Sell is not. The pair covers x -137 to -7 and 7
    // to 137 in the 320 wide box.
    root.popup()->SetCloseButton(&Pressed(TextButton(scene, &box, "CancelButton", {72, -132}, {130, 44}, "Cancel", "button"),
                                          [&popup] { popup.Cancel(); }));
    return root;
}

// Has no button and registers no close button, so the player cannot dismiss it from here.
GameObject& BuildLoadingScreen(Scene& scene, GameObject* parent) {
    GameObject& overlay = Box(scene, parent, "PrestigeLoadingScreen", {0, 0}, STAGE, "loading-overlay stretch-y");
    // Nothing to answer: the new bakery takes its place.
    overlay.AddPopup().Declare("Opening your new bakery");
    Picture(scene, &overlay, "StoreIcon", {0, 40}, {64, 64}, "art/ui/store.svg", "icon");
    Label(scene, &overlay, "Message", {0, -30}, {300, 40}, "Opening your new bakery...", "popup-body");
    return overlay;
}

} // namespace

void BuildPrestigeViews(Scene& scene, const ShellLayout& layout, GameMgr& shell) {
    BuildSellPanel(scene, *layout.screens[4], shell);
    BuildRedDot(scene, *layout.canvas, shell);
    // Storing a template builds nothing yet. Both builder functions have the signature that
    // Template expects: the scene and the parent in, the new root out.
    shell.PrestigeConfirmGO = Template("SellStoreConfirm", BuildConfirm);
    shell.LoadingScreenGO = Template("PrestigeLoadingScreen", BuildLoadingScreen);
}
