#include "scene/ShellViews.h"

#include "frame/core/Scene.h"
#include "scene/SceneKit.h"
#include "scene/TimeViews.h"
#include "scene/WalletViews.h"
#include "shell/GameMgr.h"
#include "shell/ScreenButtonMarker.h"

#include <string>

namespace {

using kit::Box;
using kit::Label;
using kit::Picture;
using kit::TextButton;

// The strip places each screen so that the strip's x position for that screen brings it to the
// middle of the stage.
constexpr float SCREEN_X[5] = {-GameMgr::TASK_POS, -GameMgr::INVENTORY_POS, -GameMgr::DISPLAY_POS,
                               -GameMgr::AWARDS_POS, -GameMgr::PRESTIGE_POS};
constexpr const char* SCREEN_NAMES[5] = {"RecipesScreen", "InventoryScreen", "DisplayScreen", "AwardsScreen",
                                         "PrestigeScreen"};
constexpr Vec2 SCREEN_SIZE{375, 557};

// A close button at the foot of the popup's box, which destroys the popup.
void AddCloseButton(Scene& scene, GameObject& body, GameObject& popup) {
    GameObject& close = TextButton(scene, &body, "CloseButton", {0, -115}, {140, 40}, "Close", "button");
    close.button()->SetAction([&scene, &popup] { scene.Destroy(popup); });
    popup.popup()->SetCloseButton(&close);
}

constexpr Vec2 POPUP_BOX{330, 300};

Template StorePopupTemplate() {
    return Template("StorePopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [popup, body] = kit::PopupFrame(scene, parent, "StorePopup", POPUP_BOX, "Bakery Store", {0, 20});
        BuildGemExchange(scene, body, {0, 20});
        AddCloseButton(scene, body, popup);
        return popup;
    });
}

Template SettingsPopupTemplate() {
    return Template("settingsPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [popup, body] = kit::PopupFrame(scene, parent, "SettingsPopup", POPUP_BOX, "Settings", {0, 20});
        Label(scene, &body, "versionText", {0, 40}, {300, 24}, "Crumb Clock", "popup-body");
        AddCloseButton(scene, body, popup);
        return popup;
    });
}

void BuildTopBar(Scene& scene, GameObject& canvas, GameMgr& shell, ShellLayout& layout) {
    GameObject& bar = Box(scene, &canvas, "TopBar", {0, 308.5f}, {375, 50}, "top-bar anchor-top");
    Picture(scene, &bar, "CoinIcon", {-165, 0}, {24, 24}, "art/ui/coin.svg", "icon");
    layout.coinsText = Label(scene, &bar, "HUDMoneyTxt", {-110, 0}, {84, 30}, "0", "balance").text();
    Picture(scene, &bar, "GemIcon", {-45, 0}, {24, 24}, "art/ui/gem.svg", "icon");
    layout.gemsText = Label(scene, &bar, "HUDGemTxt", {5, 0}, {70, 30}, "0", "balance").text();
    TextButton(scene, &bar, "StoreButton", {100, 0}, {70, 34}, "Store", "button button-top")
        .button()
        ->SetAction([&shell] { shell.StoreClicked(); });
    GameObject& settings = Picture(scene, &bar, "SettingsButton", {162, 0}, {34, 34}, "art/ui/settings.svg",
                                   "button button-icon");
    settings.AddButton().SetAction([&shell] { shell.SettingsClicked(); });
    settings.button()->SetLabel("Settings");
}

void BuildScreenButtons(Scene& scene, GameObject& canvas, GameMgr& shell) {
    GameObject& nav = Box(scene, &canvas, "ScreenButtons", {0, -303.5f}, {375, 60}, "nav-bar anchor-bottom");
    struct Entry {
        const char* name;
        const char* label;
        const char* icon;
        void (GameMgr::*go)(bool);
    };
    const Entry entries[] = {
        {"RecipesButton", "Recipes", "art/ui/recipes.svg", &GameMgr::TasksClicked},
        {"InventoryButton", "Pantry", "art/ui/coffee.svg", &GameMgr::InventoryClicked},
        {"DisplayButton", "Cases", "art/ui/display_case.svg", &GameMgr::DisplayClicked},
        {"AwardsButton", "Awards", "art/ui/award.svg", &GameMgr::AwardsClicked},
        {"PrestigeButton", "Sell", "art/ui/store.svg", &GameMgr::PrestigeClicked},
    };
    ScreenButtonMarker& marker = nav.AddBehaviour<ScreenButtonMarker>();
    marker.shell = &shell;
    marker.style = "button nav-button";
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = entries[i];
        GameObject& button = TextButton(scene, &nav, entry.name, {-150.0f + 75.0f * static_cast<float>(i), 0},
                                        {72, 56}, entry.label, marker.style);
        button.button()->SetAction([&shell, go = entry.go] { (shell.*go)(false); });
        Picture(scene, &button, "Icon", {0, 8}, {26, 26}, entry.icon, "icon");
        marker.buttons[i] = &button;
    }
}

void BuildPunchClock(Scene& scene, GameObject& prestigeScreen, GameMgr& shell) {
    GameObject& panel = Box(scene, &prestigeScreen, "PunchClockPanel", {0, 150}, {340, 150}, "panel punch-clock anchor-top");
    Picture(scene, &panel, "PunchClockIcon", {-130, 30}, {56, 56}, "art/ui/punch_clock.svg", "icon");
    shell.PunchClockTitle = Label(scene, &panel, "PunchClockTitle", {30, 50}, {240, 30}, "", "panel-title").text();
    Label(scene, &panel, "NowLabel", {-20, 15}, {120, 22}, "Works while away:", "panel-label");
    shell.punchClockCurrTime = Label(scene, &panel, "punchClockCurrTime", {70, 15}, {60, 22}, "", "panel-value").text();
    Label(scene, &panel, "NextLabel", {-20, -10}, {120, 22}, "Next level:", "panel-label");
    shell.punchClockNextTime = Label(scene, &panel, "punchClockNextTime", {70, -10}, {60, 22}, "", "panel-value").text();
    GameObject& upgrade = TextButton(scene, &panel, "UpgradePunchClock", {40, -50}, {150, 36}, "", "button button-gem");
    upgrade.button()->SetAction([&shell] { shell.UpgradePunchClock(); });
    shell.PunchClockUPCost = upgrade.text();
    Picture(scene, &upgrade, "GemIcon", {-55, 0}, {20, 20}, "art/ui/gem.svg", "icon");
}

} // namespace

ShellLayout BuildShell(Scene& scene) {
    ShellLayout layout{};
    GameObject& canvas = Box(scene, nullptr, "Canvas", {0, 0}, kit::STAGE_SIZE, "stage stretch-y");
    layout.canvas = &canvas;
    GameMgr& shell = scene.CreateObject("GameManager").AddBehaviour<GameMgr>();
    GameObject& strip = Box(scene, &canvas, "Panels", {0, 5}, SCREEN_SIZE, "screen-strip stretch-y");
    shell.Panels = &strip;
    for (int i = 0; i < 5; ++i) {
        layout.screens[i] = &Box(scene, &strip, SCREEN_NAMES[i], {SCREEN_X[i], 0}, SCREEN_SIZE, "screen stretch-y");
    }
    Label(scene, layout.screens[3], "AwardsTitle", {0, 250}, {300, 36}, "Awards", "screen-title anchor-top");
    Label(scene, layout.screens[4], "PrestigeTitle", {0, 250}, {300, 36}, "Sell the Store", "screen-title anchor-top");
    BuildPunchClock(scene, *layout.screens[4], shell);
    BuildTopBar(scene, canvas, shell, layout);
    BuildScreenButtons(scene, canvas, shell);
    layout.popupLayer = &Box(scene, &canvas, "PopupLayer", {0, 0}, kit::STAGE_SIZE, "popup-layer stretch-y");
    shell.PopupLayer = layout.popupLayer;
    shell.StorePopupGO = StorePopupTemplate();
    shell.SettingPopupGO = SettingsPopupTemplate();
    shell.ConnectionLostGO = ConnectionErrorPopupTemplate();
    shell.OfflinePopupGO = OfflinePopupTemplate();
    shell.RateMeGO = RateMePopupTemplate();
    shell.Transition = SoundClip{"transition", 0.25f};
    shell.Music = SoundClip{"music", 0};
    // Above the popups: the shower greets a rebuilt bakery while the clock check's overlay is up.
    shell.gemsDropper = &BuildGemShower(scene, &canvas);
    return layout;
}
