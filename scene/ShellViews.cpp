/*
 * Builds the game's fixed frame in one call. BuildShell makes the canvas, the game manager and the
 * strip of screens, then the bars and the layers above them, and returns pointers that other
 * builders hang their views on. Objects made later under the same parent lie above earlier ones,
 * so the order of the calls decides what covers what. The popups are not built along with the
 * frame: each is a Template, a stored function that makes the objects, adds the behaviour and
 * points its fields at the widgets. Presses reach the manager or a popup's behaviour through
 * captured references.
 */
#include "scene/ShellViews.h"

#include "frame/core/Scene.h"
#include "frame/view/Slider.h"
#include "scene/PantryColumn.h"
#include "scene/SceneKit.h"
#include "scene/TimeViews.h"
#include "scene/WalletViews.h"
#include "shell/DeleteAllDataConfirm.h"
#include "shell/GameMgr.h"
#include "shell/GameSettings.h"
#include "shell/NotificationManager.h"
#include "shell/SaveReplaceConfirm.h"
#include "shell/SavesPopup.h"
#include "shell/ScreenButtonMarker.h"
#include "shell/settingsPopup.h"

#include <string>
#include <utility>

namespace {

using namespace kit;

// The strip places each screen so that the strip's x position for that screen brings it to the
// middle of the stage.
constexpr float SCREEN_X[5] = {-GameMgr::TASK_POS, -GameMgr::INVENTORY_POS, -GameMgr::DISPLAY_POS,
                               -GameMgr::AWARDS_POS, -GameMgr::PRESTIGE_POS};
// Runs in step with SCREEN_X, since BuildShell reads both at one index. The builders below also
// rely on the order: 1 is the pantry's screen, 3 the awards and 4 the prestige screen.
constexpr const char* SCREEN_NAMES[5] = {"RecipesScreen", "InventoryScreen", "DisplayScreen", "AwardsScreen",
                                         "PrestigeScreen"};
// The stage's height less the two bars: 667 - 50 - 60 = 557. With the strip centred at y 5 a
// screen spans -273.5 to 283.5, exactly from the top of the screen buttons to the bottom of the
// top bar.
constexpr Vec2 SCREEN_SIZE{375, 557};

// A text button whose press runs `action`; actions capture their popup's behaviour, which goes with it.
GameObject& ActionButton(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                         const std::string& caption, const std::string& style, Button::Action action) {
    GameObject& button = TextButton(scene, parent, name, position, size, caption, style);
    button.button()->SetAction(std::move(action));
    return button;
}

// A close button at the foot of the popup's box, which destroys the popup.
void AddCloseButton(Scene& scene, GameObject& body, GameObject& popup) {
    // The store popup gets no behaviour here that could close it, so the press destroys the root
    // through the scene; the other popups call their behaviour's Close. Both captures are of
    // reference parameters and so refer to the scene and the popup themselves, which stay valid
    // after this function returns.
    GameObject& close = ActionButton(scene, &body, "CloseButton", {0, -115}, {140, 40}, "Close", "button",
                                     [&scene, &popup] { scene.Destroy(popup); });
    popup.popup()->SetCloseButton(&close);
}

constexpr Vec2 POPUP_BOX{330, 300};

// The box is raised by 20 on the stage, and everything inside is placed relative to the box, so
// the exchange and the close button move with it.
Template StorePopupTemplate() {
    return Template("StorePopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [popup, body] = kit::PopupFrame(scene, parent, "StorePopup", POPUP_BOX, "Bakery Store", {0, 20});
        BuildGemExchange(scene, body, {0, 20});
        AddCloseButton(scene, body, popup);
        return popup;
    });
}

// ---- the settings popup ----

constexpr Vec2 SETTINGS_BOX{340, 610};
// Rows are placed 40 apart, so a height of 34 leaves 6 points between two neighbours; a taller row
// would take presses meant for the next one.
constexpr Vec2 SWITCH_ROW{300, 34};

// `slider` refers to the popup's own pointer field, which is set before the handler is attached,
// so the popup can reach its slider by the time `moved` first runs. The handler drops the new
// value it is given, because `moved` takes no argument. `moved` is captured by value, as the
// parameter ends with this call.
void BuildVolume(Scene& scene, GameObject& body, const std::string& name, const std::string& caption, float y,
                 Slider*& slider, void (settingsPopup::*moved)(), settingsPopup& popup) {
    Label(scene, &body, name + "Label", {-112, y}, {76, 24}, caption, "settings-label");
    GameObject& track = Box(scene, &body, name, {40, y}, {210, 26}, "settings-slider");
    slider = &track.AddSlider();
    slider->SetOnChanged([&popup, moved](float) { (popup.*moved)(); });
}

// A row that flips one switch: its caption, the switch drawn on, and the marker that covers it
// with the switch drawn off.
void BuildSwitch(Scene& scene, GameObject& body, const std::string& marker, const std::string& caption, float y,
                 GameObject* settingsPopup::*field, void (settingsPopup::*flip)(), settingsPopup& popup) {
    // The whole row is the button, not just the small switch picture, so a tap on the caption
    // flips it too.
    GameObject& row = Box(scene, &body, marker + "Row", {0, y}, SWITCH_ROW, "button settings-switch");
    row.AddButton().SetAction([&popup, flip] { (popup.*flip)(); });
    Label(scene, &row, "Caption", {-40, 0}, {200, 30}, caption, "settings-label");
    Picture(scene, &row, "On", {118, 0}, {48, 26}, "art/ui/switch_on.svg", "icon");
    // Made after "On" with the same place and size, so it hides that picture completely while it
    // is active. The popup gets only this marker: a switch's state is shown by turning this one
    // object on or off, and "On" is never touched.
    popup.*field = &Picture(scene, &row, marker, {118, 0}, {48, 26}, "art/ui/switch_off.svg", "icon");
}

// A question with its text and two answers: the first confirms (in the danger colour) and cannot be
// taken back, the second closes. Returns the question's behaviour; its text is `body`.
template <class Question>
Question& QuestionPopup(Scene& scene, GameObject* parent, const std::string& name, const std::string& title,
                        const std::string& text, const std::string& confirm, const std::string& keep, Text*& body) {
    // Question can be any behaviour with Confirm and Close; the compiler checks this for each type
    // used. The frame comes first because the behaviour sits on its root, and the buttons come
    // last because their actions refer to the behaviour.
    auto [root, box] = kit::PopupFrame(scene, parent, name, POPUP_BOX, title, {0, 20});
    Question& question = root.AddBehaviour<Question>();
    // The text goes out through a reference instead of into a field of Question, so a question
    // type needs no such field. The save question keeps the pointer, and the delete question drops
    // it.
    body = Label(scene, &box, "Body", {0, 40}, {290, 110}, text, "popup-body").text();
    ActionButton(scene, &box, "ConfirmButton", {-75, -110}, {130, 44}, confirm, "button button-danger",
                 [&question] { question.Confirm(); })
        .button()
        ->MarkIrreversible();
    GameObject& cancel = ActionButton(scene, &box, "CancelButton", {75, -110}, {130, 44}, keep, "button",
                                      [&question] { question.Close(); });
    root.popup()->SetCloseButton(&cancel);
    return question;
}

// The warning is fixed, so `body` is only there to satisfy the helper and is not kept.
Template DeleteAllDataConfirmTemplate() {
    return Template("DeleteAllDataConfirm", [](Scene& scene, GameObject* parent) -> GameObject& {
        Text* body = nullptr;
        return QuestionPopup<DeleteAllDataConfirm>(
                   scene, parent, "DeleteAllDataConfirm", "Delete all data?",
                   "Your bakery, its coins, gems, recipes and awards are erased for good, and a new bakery starts. "
                   "This cannot be undone.",
                   "Delete", "Keep it", body)
            .gameObject();
    });
}

// Here the text starts empty and the behaviour keeps a pointer to it in Body, so the question can
// be worded for the save at hand once the popup exists.
Template SaveReplaceConfirmTemplate() {
    return Template("SaveReplaceConfirm", [](Scene& scene, GameObject* parent) -> GameObject& {
        Text* body = nullptr;
        SaveReplaceConfirm& confirm = QuestionPopup<SaveReplaceConfirm>(
            scene, parent, "SaveReplaceConfirm", "Replace your bakery?", "", "Replace", "Keep mine", body);
        confirm.Body = body;
        return confirm.gameObject();
    });
}

// The replace question is handed over as a template, so opening this popup does not build it. The
// empty texts are kept in the behaviour's fields, which is where their wording has to come from.
Template SavesPopupTemplate() {
    return Template("SavesPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, box] = kit::PopupFrame(scene, parent, "SavesPopup", SETTINGS_BOX, "Your save");
        GameObject* body = &box;
        SavesPopup& popup = root.AddBehaviour<SavesPopup>();
        popup.ReplaceConfirmGO = SaveReplaceConfirmTemplate();
        popup.KeepingText = Label(scene, body, "KeepingText", {0, 238}, {310, 40}, "", "popup-note").text();
        popup.KeepButton = &ActionButton(scene, body, "KeepButton", {0, 204}, {200, 32}, "Keep my save", "button",
                                         [&popup] { popup.KeepSave(); });
        struct Entry {
            const char* name;
            const char* caption;
            void (SavesPopup::*act)();
        };
        // Index order decides the place in the grid: the first two entries form the upper row and
        // the last two the lower one. The loop's count of 4 has to change along with this table.
        const Entry actions[] = {{"CopyButton", "Copy save", &SavesPopup::CopySave},
                                 {"FileButton", "Save as file", &SavesPopup::SaveFile},
                                 {"PasteButton", "Paste save", &SavesPopup::PasteSave},
                                 {"OpenButton", "Open file", &SavesPopup::OpenFile}};
        for (int i = 0; i < 4; ++i) {
            // Two columns and two rows: i = 0 lands at (-78, 160), 1 at (78, 160), 2 at (-78, 118)
            // and 3 at (78, 118). Rows 42 apart with buttons 36 tall leave 6 points between them.
            const Vec2 at{i % 2 == 0 ? -78.0f : 78.0f, i < 2 ? 160.0f : 118.0f};
            // `act` is copied into the action because the table is a local array that is gone once
            // the popup is built; a reference to it would dangle at the first press.
            ActionButton(scene, body, actions[i].name, at, {146, 36}, actions[i].caption, "button",
                         [&popup, act = actions[i].act] { (popup.*act)(); });
        }
        popup.MessageText = Label(scene, body, "MessageText", {0, 66}, {310, 56}, "", "popup-note").text();
        Label(scene, body, "BackupsLabel", {0, 24}, {300, 24}, "Backups", "settings-label");
        for (int row = 0; row < SavesPopup::NUM_BACKUP_ROWS; ++row) {
            // Row 0 is at y -12, row 1 at -50, row 2 at -88. The close button's top edge is at
            // -240, so six rows fit: row 5 ends at -220, while a row 6 would run into the button.
            const float y = -12.0f - 38.0f * static_cast<float>(row);
            const std::string index = std::to_string(row);
            popup.BackupTexts[row] =
                Label(scene, body, "BackupText" + index, {-42, y}, {236, 36}, "", "popup-note").text();
            // `row` is captured by value, since the loop goes on changing it. The button, its text
            // and the argument of RestoreBackup therefore all keep the same index.
            popup.RestoreButtons[row] = &ActionButton(scene, body, "RestoreButton" + index, {120, y}, {78, 32},
                                                      "Restore", "button", [&popup, row] { popup.RestoreBackup(row); });
        }
        GameObject& close =
            ActionButton(scene, body, "CloseButton", {0, -260}, {140, 40}, "Close", "button", [&popup] { popup.Close(); });
        root.popup()->SetCloseButton(&close);
        return root;
    });
}

Template SettingsPopupTemplate() {
    // The template is called "settingsPopup" but the object it builds "SettingsPopup"; a lookup by
    // name has to use the right one.
    return Template("settingsPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, box] = kit::PopupFrame(scene, parent, "SettingsPopup", SETTINGS_BOX, "Settings");
        GameObject* body = &box;
        settingsPopup& popup = root.AddBehaviour<settingsPopup>();
        // The version and both links come from the authored settings, so they are not repeated as
        // literals here. The version is stored as data only; its label is created empty further
        // down.
        const GameSettings& authored = GameSettings::Authored();
        popup.appVersion = authored.version;
        popup.ChatLink = authored.chatUrl;
        popup.StreamLink = authored.streamUrl;
        popup.DeleteAllDataConfirmGO = DeleteAllDataConfirmTemplate();
        popup.SavesPopupGO = SavesPopupTemplate();

        BuildVolume(scene, *body, "VolumeSlider", "Music", 228, popup.VolumeSlider, &settingsPopup::AdjustVolume,
                    popup);
        BuildVolume(scene, *body, "SFXVolumeSlider", "Effects", 192, popup.SFXVolumeSlider,
                    &settingsPopup::SFXAdjustVolume, popup);
        struct Entry {
            const char* marker;
            const char* caption;
            GameObject* settingsPopup::*field;
            void (settingsPopup::*flip)();
        };
        // One entry makes one row: the marker's object name, the caption, the field that receives
        // the marker and the method a press calls. The field and the method must belong to the
        // same switch, or a press would change one setting while another row shows it.
        const Entry switches[] = {
            {"WorkerNotifToggle", "Staff notifications", &settingsPopup::WorkerNotifToggle,
             &settingsPopup::WorkersNotifsChanged},
            {"DisplayNotifToggle", "Sale notifications", &settingsPopup::DisplayNotifToggle,
             &settingsPopup::DisplayNotifsChanged},
            {"AnimateToggle", "Screen slide", &settingsPopup::AnimateToggle, &settingsPopup::ToggleAnimations},
            {"GiftAnimateToggle", "Gift box opening", &settingsPopup::GiftAnimateToggle,
             &settingsPopup::ToggleGiftAnimations},
            {"SpinAnimateToggle", "Wheel spin", &settingsPopup::SpinAnimateToggle,
             &settingsPopup::ToggleSpinAnimations},
        };
        // The rows run down at y 148, 108, 68, 28 and -12. The last ends at -29 and the note below
        // begins at -30, so a sixth row needs the lower half of the box moved first.
        float y = 148;
        for (const Entry& entry : switches) {
            BuildSwitch(scene, *body, entry.marker, entry.caption, y, entry.field, entry.flip, popup);
            y -= 40;
        }
        popup.NotifReachText =
            Label(scene, body, "NotifReachText", {0, -64}, {310, 68}, "", "popup-note settings-note").text();
        ActionButton(scene, body, "DiscordButton", {-75, -124}, {130, 36}, "Discord", "button",
                     [&popup] { popup.ClickedDiscord(); });
        ActionButton(scene, body, "TwitchButton", {75, -124}, {130, 36}, "Twitch", "button",
                     [&popup] { popup.ClickedTwitch(); });
        Label(scene, body, "VersionLabel", {-30, -156}, {80, 20}, "Version", "popup-note");
        popup.versionText = Label(scene, body, "versionText", {30, -156}, {60, 20}, "", "popup-note").text();
        // Two lines of the note, between the version and the saves' buttons.
        popup.StorageText = Label(scene, body, "StorageText", {0, -181}, {310, 30}, "", "popup-note").text();
        // The foot of the box is tightly packed: these two buttons end at y -236 and the close
        // button begins at -240.
        ActionButton(scene, body, "SavesButton", {-78, -218}, {146, 36}, "Save and backups", "button",
                     [&popup] { popup.ClickedSaves(); });
        ActionButton(scene, body, "DeleteAllDataButton", {78, -218}, {146, 36}, "Delete all data",
                     "button button-danger", [&popup] { popup.DeleteAllData(); });
        GameObject& close =
            ActionButton(scene, body, "CloseButton", {0, -260}, {140, 40}, "Close", "button", [&popup] { popup.Close(); });
        root.popup()->SetCloseButton(&close);
        return root;
    });
}

// The balances go out through the layout instead of into the manager, so whoever receives the
// layout can write them. Until then both read "0".
void BuildTopBar(Scene& scene, GameObject& canvas, GameMgr& shell, ShellLayout& layout) {
    GameObject& bar = Box(scene, &canvas, "TopBar", {0, 308.5f}, {375, 50}, "top-bar anchor-top");
    Picture(scene, &bar, "CoinIcon", {-165, 0}, {24, 24}, "art/ui/coin.svg", "icon");
    layout.coinsText = Label(scene, &bar, "HUDMoneyTxt", {-110, 0}, {84, 30}, "0", "balance").text();
    Picture(scene, &bar, "GemIcon", {-45, 0}, {24, 24}, "art/ui/gem.svg", "icon");
    layout.gemsText = Label(scene, &bar, "HUDGemTxt", {5, 0}, {70, 30}, "0", "balance").text();
    TextButton(scene, &bar, "StoreButton", {100, 0}, {70, 34}, "Store", "button button-top")
        .button()
        ->SetAction([&shell] { shell.StoreClicked(); });
    // A picture carries no caption, so the button is given its word through SetLabel.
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
    // Listed in the strip's order, recipes to prestige, and marker.buttons is filled by the same
    // index. Reordering this table alone would set button i against another screen than
    // screens[i].
    const Entry entries[] = {
        {"RecipesButton", "Recipes", "art/ui/recipes.svg", &GameMgr::TasksClicked},
        {"InventoryButton", "Pantry", "art/ui/coffee.svg", &GameMgr::InventoryClicked},
        {"DisplayButton", "Cases", "art/ui/display_case.svg", &GameMgr::DisplayClicked},
        {"AwardsButton", "Awards", "art/ui/award.svg", &GameMgr::AwardsClicked},
        {"PrestigeButton", "Sell", "art/ui/store.svg", &GameMgr::PrestigeClicked},
    };
    ScreenButtonMarker& marker = nav.AddBehaviour<ScreenButtonMarker>();
    marker.shell = &shell;
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = entries[i];
        // The centres are at x -150, -75, 0, 75 and 150. At 72 wide the buttons stand 3 apart, and
        // the outer ones reach 186, just inside the stage's half width of 187.5.
        GameObject& button = TextButton(scene, &nav, entry.name, {-150.0f + 75.0f * static_cast<float>(i), 0}, {72, 56},
                                        entry.label, "button nav-button");
        // `go` is copied out because `entry` refers into a local table that ends with this
        // function, while the action lives as long as the button.
        button.button()->SetAction([&shell, go = entry.go] { (shell.*go)(false); });
        Picture(scene, &button, "Icon", {0, 8}, {26, 26}, entry.icon, "icon");
        marker.buttons[i] = &button;
    }
}

// The manager itself holds the panel's changing texts, so they are stored in its fields; the two
// fixed captions are not kept.
void BuildPunchClock(Scene& scene, GameObject& prestigeScreen, GameMgr& shell) {
    GameObject& panel = Box(scene, &prestigeScreen, "PunchClockPanel", {0, 150}, {340, 150}, "panel punch-clock anchor-top");
    Picture(scene, &panel, "PunchClockIcon", {-130, 30}, {56, 56}, "art/ui/punch_clock.svg", "icon");
    shell.PunchClockTitle = Label(scene, &panel, "PunchClockTitle", {30, 50}, {240, 30}, "", "panel-title").text();
    // The labels reach left towards the icon: "Works while away:" needs more than the value's side.
    Label(scene, &panel, "NowLabel", {-30, 15}, {140, 22}, "Works while away:", "panel-label");
    shell.punchClockCurrTime = Label(scene, &panel, "punchClockCurrTime", {70, 15}, {60, 22}, "", "panel-value").text();
    Label(scene, &panel, "NextLabel", {-30, -10}, {140, 22}, "Next level:", "panel-label");
    shell.punchClockNextTime = Label(scene, &panel, "punchClockNextTime", {70, -10}, {60, 22}, "", "panel-value").text();
    GameObject& upgrade = TextButton(scene, &panel, "UpgradePunchClock", {40, -50}, {150, 36}, "", "button button-gem");
    upgrade.button()->SetAction([&shell] { shell.UpgradePunchClock(); });
    // A text button has its text on the same object, so the cost is written straight onto the
    // button, whose caption starts empty.
    shell.PunchClockUPCost = upgrade.text();
    kit::Priced(upgrade, PriceTag::Currency::GEMS, [&shell] { return shell.PunchClockCost(); });
    Picture(scene, &upgrade, "GemIcon", {-55, 0}, {20, 20}, "art/ui/gem.svg", "icon");
}

} // namespace

// The pantry holds more panels than its screen, and an event adds one above them all: its panels
// scroll in one column tall enough for both.
void BuildPantryColumn(Scene& scene, ShellLayout& layout) {
    // Needs screens[1], so BuildShell may call this only after its loop has made the screens.
    // Positions count from the parent's centre, which is why half the view's height is its top
    // edge.
    GameObject& scroll = Box(scene, layout.screens[1], "PantryScroll", {0, -20}, pantry::SCROLL_SIZE, "scroll");
    // Hung from the scroll view's top edge, so that it runs on below the view.
    layout.pantryColumn =
        &Box(scene, &scroll, "PantryColumn", {0, pantry::SCROLL_SIZE.y / 2}, pantry::COLUMN_SIZE, "pivot-top");
    // Has no size and no look: it only groups the panels, so moving this one object shifts all of
    // them together.
    layout.pantryPanels = &Box(scene, layout.pantryColumn, "StaticPanels", {0, 0}, {0, 0});
}

// Screens must exist before the titles, the pantry column and the punch clock are put on them, and
// the manager before any button that calls it.
ShellLayout BuildShell(Scene& scene) {
    // The braces set every pointer to null, so a member not yet filled can be told from a real
    // object.
    ShellLayout layout{};
    GameObject& canvas = Box(scene, nullptr, "Canvas", {0, 0}, kit::STAGE_SIZE, "stage stretch-y");
    layout.canvas = &canvas;
    GameMgr& shell = scene.CreateObject("GameManager").AddBehaviour<GameMgr>();
    // Starts after the shell, which loads the notification switches.
    scene.CreateObject(NotificationManager::objectName()).AddBehaviour<NotificationManager>();
    // All five screens are children of the strip, so the manager can bring another one into view
    // by moving this single object.
    GameObject& strip = Box(scene, &canvas, "Panels", {0, 5}, SCREEN_SIZE, "screen-strip stretch-y");
    shell.Panels = &strip;
    for (int i = 0; i < 5; ++i) {
        layout.screens[i] = &Box(scene, &strip, SCREEN_NAMES[i], {SCREEN_X[i], 0}, SCREEN_SIZE, "screen stretch-y");
    }
    Label(scene, layout.screens[3], "AwardsTitle", {0, 250}, {300, 36}, "Awards", "screen-title anchor-top");
    BuildPantryColumn(scene, layout);
    Label(scene, layout.screens[4], "PrestigeTitle", {0, 250}, {300, 36}, "Sell the Store", "screen-title anchor-top");
    BuildPunchClock(scene, *layout.screens[4], shell);
    BuildTopBar(scene, canvas, shell, layout);
    BuildScreenButtons(scene, canvas, shell);
    // Above the screens and under the popups: snowflakes fall here; only they take taps.
    layout.dropLayer = &Box(scene, &canvas, "DropCanvas", {0, 0}, kit::STAGE_SIZE, "drop-layer stretch-y");
    layout.popupLayer = &Box(scene, &canvas, "PopupLayer", {0, 0}, kit::STAGE_SIZE, "popup-layer stretch-y");
    shell.PopupLayer = layout.popupLayer;
    // Only templates are stored here. No popup object exists until one of them is used, and each
    // use builds a fresh popup with its own behaviour.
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
