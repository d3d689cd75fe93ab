/*
 * Builds the loading overlay and five popups as object trees, and wraps each builder in a
 * template, so nothing is built until the template is instantiated. The popup builders share one
 * path: make the frame, put the behaviour on the root, fill the box, then add buttons whose
 * actions call that behaviour. BuildTimeKeeping gives three of the templates to the SaveMgr it
 * creates and the configured addresses to the NetworkMgr; the other three are returned to callers.
 * The store page address is bound into a template when that template is made.
 */
#include "scene/TimeViews.h"

#include "frame/view/Filler.h"
#include "frame/core/Scene.h"
#include "scene/SceneKit.h"
#include "shell/ConnectionErrorPopup.h"
#include "shell/GameSettings.h"
#include "shell/NetworkMgr.h"
#include "shell/NewVersionAvailablePopup.h"
#include "shell/OfflinePopup.h"
#include "shell/RateMePopup.h"
#include "shell/SaveMgr.h"
#include "shell/WhatsNewPopup.h"
#include "shell/iOSSpecific.h"

#include <string>
#include <utility>

namespace {

using namespace kit;

// Positions in the box are offsets from its centre, with y growing upwards. Paired buttons at x
// -75 and 75, each 130 wide, span -140 to -10 and 10 to 140, which fits the half width of 160 and
// leaves a gap of 20 between them.
constexpr Vec2 BOX{320, 300};
constexpr Vec2 BUTTON{130, 44};
constexpr Color AWAY_BAR_COLOR{0.35f, 0.8f, 0.35f, 1};

kit::PopupParts Frame(Scene& scene, GameObject* parent, const std::string& name, const std::string& title) {
    return kit::PopupFrame(scene, parent, name, BOX, title);
}

GameObject& Body(Scene& scene, GameObject& box, Vec2 position, const std::string& text) {
    return Label(scene, &box, "Body", position, {290, 70}, text, "popup-body");
}

// Style classes are separated by spaces: the primary style adds a class to the plain one, so both
// share the base look.
const std::string PRIMARY = "button button-primary";
const std::string PLAIN = "button";

// A button whose press runs `action`; actions capture their popup's behaviour, which goes with it.
GameObject& Press(Scene& scene, GameObject& box, const std::string& name, Vec2 position, const std::string& caption,
                  const std::string& style, Button::Action action) {
    GameObject& button = TextButton(scene, &box, name, position, BUTTON, caption, style);
    button.button()->SetAction(std::move(action));
    return button;
}

GameObject& BuildLoadingScreen(Scene& scene, GameObject* parent) {
    // The overlay takes the whole stage size instead of BOX and has no frame, title or buttons, so
    // its popup part is added by hand here.
    GameObject& overlay = Box(scene, parent, "LoadingScreen", {0, 0}, kit::STAGE_SIZE, "loading-overlay stretch-y");
    // Nothing to answer: it closes itself once the clock is checked.
    overlay.AddPopup().Declare("Checking the bakery clock");
    kit::Picture(scene, &overlay, "ClockIcon", {0, 40}, {64, 64}, "art/ui/punch_clock.svg", "icon");
    Label(scene, &overlay, "Message", {0, -30}, {300, 40}, "Checking the bakery clock...", "popup-body");
    return overlay;
}

GameObject& BuildOfflinePopup(Scene& scene, GameObject* parent) {
    auto [root, box] = Frame(scene, parent, "OfflinePopup", "While you were away");
    // The behaviour is added before the buttons, because their actions capture a reference to it.
    OfflinePopup& popup = root.AddBehaviour<OfflinePopup>();
    Label(scene, &box, "Body", {0, 80}, {290, 26}, "Your staff kept baking.", "popup-body");
    // Starts empty: the text depends on the absence, which is not known while the template is
    // built, so the popup receives a pointer to fill in. The bar and the coin amount below are
    // handed over in the same way.
    popup.OfflinePopupAwayLengthText =
        Label(scene, &box, "OfflinePopupAwayLengthText", {0, 45}, {290, 28}, "", "popup-body").text();
    popup.OfflinePopupAwayBar = &kit::Bar(scene, &box, "OfflinePopupAwayBar", {0, 15}, {260, 18}, AWAY_BAR_COLOR);
    kit::Picture(scene, &box, "CoinIcon", {-55, -35}, {32, 32}, "art/ui/coin.svg", "icon");
    popup.offlineCoinsText = Label(scene, &box, "offlineCoinsText", {20, -35}, {120, 40}, "", "popup-amount").text();
    // Collect is also registered as the close button, so closing through it claims the coins.
    // Neither button built here leaves without calling the popup.
    root.popup()->SetCloseButton(
        &Press(scene, box, "ClaimButton", {-75, -110}, "Collect", PLAIN, [&popup] { popup.ClaimOffline(); }));
    // The caption is empty here and the popup keeps the button's text, so the wording can be set
    // at run time.
    popup.DoubleUpText =
        Press(scene, box, "DoubleButton", {75, -110}, "", PRIMARY, [&popup] { popup.DoubleUp(); }).text();
    return root;
}

GameObject& BuildConnectionErrorPopup(Scene& scene, GameObject* parent) {
    auto [root, box] = Frame(scene, parent, "ConnectionErrorPopup", "No connection");
    ConnectionErrorPopup& popup = root.AddBehaviour<ConnectionErrorPopup>();
    Body(scene, box, {0, 30}, "The bakery clock could not be checked. Check your connection and try again.");
    Press(scene, box, "RetryButton", {-75, -110}, "Retry", PRIMARY, [&popup] { popup.Retry(); });
    // Continue, not Retry, is the close button: dismissing the popup means playing on without the
    // time away, and a new request is made only when the player asks for one.
    root.popup()->SetCloseButton(
        &Press(scene, box, "ContinueButton", {75, -110}, "Continue", PLAIN, [&popup] { popup.Continue(); }));
    return root;
}

// Unlike the other popup builders, this one registers no close button; its single button opens the
// store page. Adding a close button would give the player a way past the version notice.
GameObject& BuildNewVersionPopup(Scene& scene, GameObject* parent, const std::string& storePage) {
    auto [root, box] = Frame(scene, parent, "NewVersionAvailablePopup", "A new version is out");
    NewVersionAvailablePopup& popup = root.AddBehaviour<NewVersionAvailablePopup>();
    popup.StorePageLink = storePage;
    Body(scene, box, {0, 30}, "Update Crumb Clock to keep baking.");
    Press(scene, box, "StoreButton", {0, -110}, "Update", PRIMARY, [&popup] { popup.OpenStore(); });
    Label(scene, &box, "AppStoreNote", {0, -60}, {290, 24}, "Also on the App Store", "popup-note")
        .AddBehaviour<iOSSpecific>();
    return root;
}

GameObject& BuildRateMePopup(Scene& scene, GameObject* parent, const std::string& storePage) {
    auto [root, box] = Frame(scene, parent, "RateMePopup", "Enjoying Crumb Clock?");
    RateMePopup& popup = root.AddBehaviour<RateMePopup>();
    popup.StorePageLink = storePage;
    Body(scene, box, {0, 30}, "A rating helps other bakers find us.");
    Press(scene, box, "RateButton", {-75, -110}, "Rate", PRIMARY, [&popup] { popup.RateMe(); });
    // The close button is the refusal, so closing through it never goes on to the store page.
    root.popup()->SetCloseButton(
        &Press(scene, box, "CloseButton", {75, -110}, "Not now", PLAIN, [&popup] { popup.Close(); }));
    return root;
}

// A template of a popup that links to the game's store page (an authored setting).
Template WithStorePage(const std::string& name, GameObject& (*build)(Scene&, GameObject*, const std::string&)) {
    // Templates call a builder with a scene and a parent only, so the lambda supplies the third
    // argument. It holds its own copy of the address, which stays valid for every later
    // instantiation. The explicit return type is needed: without it the lambda would deduce a
    // plain GameObject and try to copy the built object.
    return Template(name,
                    [build, storePage = GameSettings::Authored().storePageUrl](
                        Scene& scene, GameObject* parent) -> GameObject& { return build(scene, parent, storePage); });
}

GameObject& BuildWhatsNewPopup(Scene& scene, GameObject* parent) {
    auto [root, box] = Frame(scene, parent, "WhatsNewPopup", "What's new");
    WhatsNewPopup& popup = root.AddBehaviour<WhatsNewPopup>();
    Body(scene, box, {0, 30}, "Your bakery keeps baking while you are away, for as long as the punch clock allows.");
    root.popup()->SetCloseButton(
        &Press(scene, box, "CloseButton", {0, -110}, "Close", PRIMARY, [&popup] { popup.Close(); }));
    return root;
}

} // namespace

void BuildTimeKeeping(Scene& scene) {
    const GameSettings& settings = GameSettings::Authored();
    // Each manager is looked up separately, so finding one does not stop the other from being
    // created.
    if (!scene.FindObjectOfType<SaveMgr>()) {
        SaveMgr& keeper = scene.CreateObject(SaveMgr::objectName()).AddBehaviour<SaveMgr>();
        keeper.LoadingScreen = Template("LoadingScreen", BuildLoadingScreen);
        keeper.NewVersionPopup = WithStorePage("NewVersionAvailablePopup", BuildNewVersionPopup);
        keeper.WhatsNewPopupGO = Template("WhatsNewPopup", BuildWhatsNewPopup);
        keeper.appVersion = settings.version;
    }
    if (!scene.FindObjectOfType<NetworkMgr>()) {
        NetworkMgr& network = scene.CreateObject(NetworkMgr::objectName()).AddBehaviour<NetworkMgr>();
        network.TrustedTimeUrl = settings.trustedTimeUrl;
        network.VersionListUrl = settings.versionListUrl;
    }
}

Template OfflinePopupTemplate() { return Template("OfflinePopup", BuildOfflinePopup); }

Template ConnectionErrorPopupTemplate() { return Template("ConnectionErrorPopup", BuildConnectionErrorPopup); }

// Built through WithStorePage because its builder needs the address, which the two builders above
// do not.
Template RateMePopupTemplate() { return WithStorePage("RateMePopup", BuildRateMePopup); }
