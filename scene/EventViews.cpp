/*
 * Builds the seasonal event's views and connects them to managers that already exist. The gift
 * shop goes into the group of panels that an event moves, while the event panel hangs on the
 * column itself and so is not carried along. EventMgr receives pointers to the parts that change
 * with the event, and purchases go to TaskMgr. The tutorial and the snowflake are handed over as
 * templates, to be built under a given parent.
 */
#include "scene/EventViews.h"

#include "frame/core/Scene.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "gifts/EventMgr.h"
#include "gifts/ItemDropped.h"
#include "gifts/SnowflakeTutorial.h"
#include "recipebook/TaskMgr.h"
#include "scene/PantryColumn.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"
#include "shell/GameMgr.h"

#include <cassert>

namespace {

using namespace kit;

constexpr Color BAR_FILL{0.56f, 0.83f, 0.96f, 1};
const std::string GEM = "art/ui/gem.svg";

GameObject& GemButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 position, int price) {
    // One price argument feeds both the caption and the price tag, so the two cannot disagree.
    GameObject& button =
        TextButton(scene, &parent, name, position, {110, 38}, std::to_string(price), "button button-gem");
    Picture(scene, &button, "GemIcon", {-32, 0}, {18, 18}, GEM, "icon");
    // The price is captured by value because the function outlives this call. The button is
    // returned so that the caller can attach its action.
    return kit::Priced(button, PriceTag::Currency::GEMS, [price] { return price; });
}

// The gift box shop, in the static panels that an event moves down.
void BuildStaticPanels(Scene& scene, GameObject& panels, EventMgr& events, TaskMgr& book) {
    // These are the same panels that hold the boost machine, the wheel and the free gift, so
    // moving them shifts all of these together.
    events.StaticPanels = &panels;
    GameObject& shop = Box(scene, &panels, "GiftShop", pantry::Centre(pantry::GIFT_SHOP),
                           pantry::Size(pantry::GIFT_SHOP), "panel gift-shop");
    Picture(scene, &shop, "GiftBoxArt", {-118, 0}, {80, 80}, "art/gifts/gift_full.svg", "icon");
    Label(scene, &shop, "GiftBoxTitle", {40, 30}, {230, 26}, "Gift Box", "panel-title");
    Label(scene, &shop, "GiftBoxText", {40, 4}, {230, 22}, "A surprise recipe to bake", "panel-label");
    OnPress(GemButton(scene, shop, "GiftBoxButton", {40, -30}, TaskMgr::GIFT_PRICE), [&book] { book.BuyGift(); });
}

void BuildEventPanel(Scene& scene, GameObject& column, EventMgr& events, TaskMgr& book) {
    // The panel, its banners and its pictures are created without art; the manager dresses them
    // through the image pointers stored below.
    GameObject& panel = Picture(scene, &column, "EventGiftBox", pantry::Centre(pantry::EVENT),
                                pantry::Size(pantry::EVENT), "", "panel event-panel");
    events.EventGiftBox = &panel.AddDisplayLayer();
    events.EventGiftBoxBG1 = panel.image();
    events.BannerTop = Picture(scene, &panel, "BannerTop", {0, 100}, {340, 40}, "", "event-banner").image();
    events.BannerBottom = Picture(scene, &panel, "BannerBottom", {0, -103}, {340, 30}, "", "event-banner").image();
    events.EventImage = Picture(scene, &panel, "EventImage", {-128, 58}, {48, 48}, "", "icon").image();
    events.eventGiftTitle = Label(scene, &panel, "eventGiftTitle", {24, 66}, {250, 28}, "", "event-title").text();
    events.eventDescription = Label(scene, &panel, "eventDescription", {24, 28}, {260, 52}, "", "event-text").text();
    GameObject& strip = Picture(scene, &panel, "EventGiftBoxBG2", {0, -42}, {320, 96}, "", "event-strip");
    events.EventGiftBoxBG2 = strip.image();
    events.GiftImage = Picture(scene, &strip, "GiftImage", {-112, 0}, {76, 76}, "", "icon").image();
    events.eventTimeRemaining =
        Label(scene, &strip, "eventTimeRemaining", {40, 30}, {200, 22}, "", "event-time").text();
    events.eventTimeFiller = &kit::Bar(scene, &strip, "eventTimeFiller", {40, 10}, {200, 12}, BAR_FILL);
    // Taken from the bar built on the line before, so that the manager can change the look of the
    // fill as well as its length.
    events.FillImg = events.eventTimeFiller->Fill->image();
    // The strip is 320 wide. The button spans -55 to 55 and the count beside it starts at 70, so
    // they do not overlap.
    OnPress(GemButton(scene, strip, "EventGiftButton", {0, -22}, TaskMgr::EVENT_GIFT_PRICE),
            [&book] { book.BuyEventGift(); });
    events.eventHUDValue = Label(scene, &strip, "eventHUDValue", {100, -22}, {60, 26}, "", "event-count").text();
}

void BuildHudButton(Scene& scene, GameObject& canvas, EventMgr& events, GameMgr& shell) {
    // The top bar is found by name, so renaming it in the shell breaks this lookup; the assert
    // reports that in debug builds.
    GameObject* bar = canvas.FindDescendant("TopBar");
    assert(bar && "BuildEventViews: the shell's TopBar carries the event button");
    GameObject& button = OnPress(Picture(scene, bar, "eventHUDButton", {52, 0}, {26, 26}, "art/ui/gift_box.svg",
                                         "button button-icon event-hud"),
                                 [&shell] { shell.InventoryClicked(false); });
    // The button is a bare picture with no caption, so it is given its name in words.
    button.button()->SetLabel("Seasonal event");
    events.eventHUDButton = &button;
    // Hidden from the start; the manager keeps the pointer and can show it for an event.
    button.SetActive(false);
}

Template TutorialTemplate() {
    return Template("SnowflakeTutorial", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, body] = kit::PopupFrame(scene, parent, "SnowflakeTutorial", {320, 280}, "Let it snow!", {0, 20});
        SnowflakeTutorial& tutorial = root.AddBehaviour<SnowflakeTutorial>();
        Picture(scene, &body, "SnowflakeArt", {0, 45}, {64, 64}, "art/events/snowflake.svg", "icon tutorial-flake");
        Label(scene, &body, "Body", {0, -25}, {280, 72},
              "Snowflakes drift down the screen now and then. Tap one to bring your next free gift up to 45 "
              "seconds closer.",
              "popup-body");
        // Registered as the popup's close button as well as a normal button, so both lead to the
        // tutorial's own Close.
        root.popup()->SetCloseButton(
            &OnPress(TextButton(scene, &body, "CloseButton", {0, -105}, {140, 40}, "Got it", "button button-primary"),
                     [&tutorial] { tutorial.Close(); }));
        return root;
    });
}

Template SnowflakeTemplate() {
    return Template("Snowflake", [](Scene& scene, GameObject* parent) -> GameObject& {
        // A flake starts at the top edge height with x at 0; any spread across the screen has to
        // be set afterwards.
        GameObject& flake = Picture(scene, parent, "Snowflake", {0, ItemDropped::TOP_Y}, {22, 22},
                                    "art/events/snowflake.svg", "button snowflake");
        // Added before the button's action, which captures this behaviour by reference.
        ItemDropped& drop = flake.AddBehaviour<ItemDropped>();
        flake.AddButton().SetAction([&drop] { drop.Clicked(); });
        flake.button()->SetLabel("Snowflake");
        return flake;
    });
}

} // namespace

void BuildEventViews(Scene& scene, const ShellLayout& shell) {
    // The three managers are looked up, not created, so the scene has to build the shell, the
    // event manager and the recipe book before this call.
    EventMgr* events = scene.FindObjectOfType<EventMgr>();
    TaskMgr* book = scene.FindObjectOfType<TaskMgr>();
    GameMgr* game = scene.FindObjectOfType<GameMgr>();
    assert(events && book && game && "BuildEventViews: create the event manager and build the recipe book first");
    BuildStaticPanels(scene, *shell.pantryPanels, *events, *book);
    BuildEventPanel(scene, *shell.pantryColumn, *events, *book);
    BuildHudButton(scene, *shell.canvas, *events, *game);
    // Flakes get a layer of their own from the shell, separate from the pantry panels.
    events->DropCanvas = shell.dropLayer;
    events->SnowFlakeTutorial = TutorialTemplate();
    events->Snowflake = SnowflakeTemplate();
}
