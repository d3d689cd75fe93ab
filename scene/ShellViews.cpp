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
// The pantry's column, top to bottom: an event's panel (when one runs), then the gift box shop, the
// coffee machine, the boost wheel and the hourly gift, each placed by its own builder.
constexpr float PANTRY_COLUMN_HEIGHT = 860;

GameObject& PopupBox(Scene& scene, GameObject* parent, const std::string& name, const std::string& title,
                     GameObject*& body) {
    GameObject& backdrop = Box(scene, parent, name, {0, 0}, {375, 667}, "popup-backdrop");
    backdrop.AddButton();
    body = &Box(scene, &backdrop, "Popup", {0, 20}, {330, 300}, "popup");
    Label(scene, body, "Title", {0, 120}, {300, 36}, title, "popup-title");
    return backdrop;
}

void AddCloseButton(Scene& scene, GameObject& body, GameObject& popup) {
    TextButton(scene, &body, "CloseButton", {0, -115}, {140, 40}, "Close", "button")
        .button()
        ->SetAction([&scene, &popup] { scene.Destroy(popup); });
}

Template StorePopupTemplate() {
    return Template("StorePopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject* body = nullptr;
        GameObject& popup = PopupBox(scene, parent, "StorePopup", "Bakery Store", body);
        BuildGemExchange(scene, *body, {0, 20});
        AddCloseButton(scene, *body, popup);
        return popup;
    });
}

Template SettingsPopupTemplate() {
    return Template("settingsPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject* body = nullptr;
        GameObject& popup = PopupBox(scene, parent, "SettingsPopup", "Settings", body);
        Label(scene, body, "versionText", {0, 40}, {300, 24}, "Crumb Clock", "popup-body");
        AddCloseButton(scene, *body, popup);
        return popup;
    });
}

void BuildTopBar(Scene& scene, GameObject& canvas, GameMgr& shell, ShellLayout& layout) {
    GameObject& bar = Box(scene, &canvas, "TopBar", {0, 308.5f}, {375, 50}, "top-bar");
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
}

void BuildScreenButtons(Scene& scene, GameObject& canvas, GameMgr& shell) {
    GameObject& nav = Box(scene, &canvas, "ScreenButtons", {0, -303.5f}, {375, 60}, "nav-bar");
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
    GameObject& panel = Box(scene, &prestigeScreen, "PunchClockPanel", {0, 150}, {340, 150}, "panel punch-clock");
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

// The pantry holds more panels than its screen, and an event adds one above them all: its panels
// scroll in one column tall enough for both.
void BuildPantryColumn(Scene& scene, ShellLayout& layout) {
    GameObject& scroll = Box(scene, layout.screens[1], "PantryScroll", {0, -20}, {375, 517}, "scroll");
    layout.pantryColumn = &Box(scene, &scroll, "PantryColumn", {0, 258.5f}, {375, PANTRY_COLUMN_HEIGHT}, "pivot-top");
    layout.pantryPanels = &Box(scene, layout.pantryColumn, "StaticPanels", {0, 0}, {0, 0});
}

ShellLayout BuildShell(Scene& scene) {
    ShellLayout layout{};
    GameObject& canvas = Box(scene, nullptr, "Canvas", {0, 0}, kit::STAGE_SIZE, "stage");
    layout.canvas = &canvas;
    GameMgr& shell = scene.CreateObject("GameManager").AddBehaviour<GameMgr>();
    GameObject& strip = Box(scene, &canvas, "Panels", {0, 5}, SCREEN_SIZE, "screen-strip");
    shell.Panels = &strip;
    for (int i = 0; i < 5; ++i) {
        layout.screens[i] = &Box(scene, &strip, SCREEN_NAMES[i], {SCREEN_X[i], 0}, SCREEN_SIZE, "screen");
    }
    Label(scene, layout.screens[3], "AwardsTitle", {0, 250}, {300, 36}, "Awards", "screen-title");
    BuildPantryColumn(scene, layout);
    Label(scene, layout.screens[4], "PrestigeTitle", {0, 250}, {300, 36}, "Sell the Store", "screen-title");
    BuildPunchClock(scene, *layout.screens[4], shell);
    BuildTopBar(scene, canvas, shell, layout);
    BuildScreenButtons(scene, canvas, shell);
    // Above the screens and under the popups: snowflakes fall here; only they take taps.
    layout.dropLayer = &Box(scene, &canvas, "DropCanvas", {0, 0}, {375, 667}, "drop-layer");
    layout.popupLayer = &Box(scene, &canvas, "PopupLayer", {0, 0}, {375, 667}, "popup-layer");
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
