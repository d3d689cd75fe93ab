/*
 * Builds the display-case screen with its popups and hands the pieces to the inventory manager,
 * the three Display behaviours and the recipe book by filling their fields. Control comes back
 * through the button actions, which call the manager, the book or the behaviour that a lambda
 * captured. One entry builder serves the trays, the cases and the special-bake popup, so that a
 * dessert is laid out alike in all three. Tray entries, empty trays and the two display-case
 * popups are stored as templates to be built later; the rest is built at once. The recipe book and
 * the shell's screens, canvas and popup layer must exist first.
 */
#include "scene/InventoryViews.h"

#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/core/Scene.h"
#include "inventory/Display.h"
#include "inventory/DisplayRemoveConfirm.h"
#include "inventory/DisplayWarning.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryMgr.h"
#include "recipebook/TaskMgr.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"

#include <cassert>
#include <string>
#include <utility>

namespace {

using namespace kit;

constexpr Vec2 TILE{80, 80};
// The height is the header's 30 plus the body's 115, so that stacked cases meet without a gap: a
// body ends 80 below its case's centre, and the next header begins 145 - 65 = 80 below it. Change
// the three sizes together.
constexpr Vec2 CASE{280, 145};
// The content's left edge sits this far left of the screen's centre, so that the three tray
// columns (x 55, 140, 225 from that edge) and the cases (x 140) are centred.
constexpr float CONTENT_HALF_WIDTH = 140;
// Case 0's centre below the content's top edge; the layout starts there.
constexpr float FIRST_CASE_Y = -70;
const std::string TRAY_PICTURE = "art/ui/tray.svg";
const std::string COIN_PICTURE = "art/ui/coin.svg";
const std::string GEM_PICTURE = "art/ui/gem.svg";
const std::string STAR_EMPTY = "art/ui/star_empty.svg";
const std::string STAR_FILLED = "art/ui/star_filled.svg";
constexpr Color PROGRESS_FILL = palette::CoinFill;
constexpr Color SELL_FILL = palette::TimeFill;

// What the three cases are given: later cases cost more and sell faster for more.
struct CaseValues {
    const char* Name;
    float coinCost;
    int gemCost;
    float rewardMultiplier;
    float speedMultiplier;
    // Both labels are written by hand and not derived, so keep them in step with the multipliers
    // when a case is retuned.
    const char* speedLabel;
    const char* rewardLabel;
};
// A row's position is the case's index, and the loop in BuildInventoryViews counts on three rows.
// The coin costs are exact as floats: 2500000 is well below 16777216, up to which a float holds
// every whole number.
constexpr CaseValues CASES[3] = {
    {"Counter", 2500, 10, 7.5f, 1, "Speed x1", "Reward x7.5"},
    {"Window", 75000, 40, 8.5f, 1.25f, "Speed x1.25", "Reward x8.5"},
    {"Showcase", 2500000, 120, 10, 1.5f, "Speed x1.5", "Reward x10"},
};

// ---- tray entries ----

// One entry: a tray with the dessert, its quality glow, the unit badge and the price. On a tray it
// also has the sell button and the star; a copy in a case or a popup has neither.
GameObject& BuildEntry(Scene& scene, GameObject* parent, bool onTray) {
    // The entry starts at its parent's origin under the tray entry's name. The case and the popup
    // rename and move their copy afterwards.
    GameObject& root = Picture(scene, parent, "InventoryItem", {0, 0}, TILE, TRAY_PICTURE, "tray");
    InventoryItem& item = root.AddBehaviour<InventoryItem>();
    item.SpecialBG = &Box(scene, &root, "SpecialBG", {0, 8}, {60, 60}, "special-glow").AddImage();
    item.mainPic = &Picture(scene, &root, "mainPic", {0, 8}, {50, 50}, "", "dessert").AddImage();
    item.AmountCircle = &Box(scene, &root, "AmountCircle", {28, 30}, {28, 20}, "amount-circle");
    item.AmountTxt = Label(scene, item.AmountCircle, "AmountTxt", {0, 0}, {28, 20}, "", "amount-text").text();
    // On a tray the price sits right of the sell pill, the two side by side within the tile.
    item.CostGO = &Box(scene, &root, "CostGO", {onTray ? 19.0f : 0.0f, -30}, {42, 18}, "price");
    Picture(scene, item.CostGO, "CoinIcon", {-16, 0}, {12, 12}, COIN_PICTURE, "icon");
    item.CostTxt = Label(scene, item.CostGO, "CostTxt", {6, 0}, {30, 18}, "", "price-text").text();
    // A copy leaves SellBtn, starPic and the two star paths unassigned, so code that handles
    // entries of both kinds must not count on them.
    if (!onTray) {
        return root;
    }
    // The actions capture the behaviour itself, not the local name, so they stay valid after this
    // function returns for as long as the entry's InventoryItem lives. The pill covers x -38 to -4
    // and the price -2 to 40, which leaves 2 between them and ends at the tile's edge.
    item.SellBtn = &OnPress(Label(scene, &root, "SellBtn", {-21, -30}, {34, 18}, "Sell", "button button-sell"),
                            [&item] { item.Sell(); });
    item.starPicEmpty = STAR_EMPTY;
    item.starPicFilled = STAR_FILLED;
    GameObject& star = OnPress(Picture(scene, &root, "starPic", {-28, 30}, {22, 22}, STAR_EMPTY, "button star"),
                               [&item] { item.Display(); });
    // The star is a picture without a caption, so the button gets its name in words here.
    star.button()->SetLabel("Show in a display case");
    item.starPic = star.image();
    return root;
}

// Fixes onTray to true, because a template's builder takes just the scene and the parent. Each
// entry made from it has its own InventoryItem and its own button actions.
Template EntryTemplate() {
    return Template("InventoryItem",
                    [](Scene& scene, GameObject* parent) -> GameObject& { return BuildEntry(scene, parent, true); });
}

// Uses the size and picture of a filled tray, so that an empty place takes up the same room. It
// has no behaviour and no action.
Template EmptyTrayTemplate() {
    return Template("EmptyTray", [](Scene& scene, GameObject* parent) -> GameObject& {
        return Picture(scene, parent, "EmptyTray", {0, 0}, TILE, TRAY_PICTURE, "tray tray-empty");
    });
}

// ---- popups ----

Template DisplayWarningTemplate() {
    return Template("DisplayWarning", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, box] = kit::PopupFrame(scene, parent, "DisplayWarning", {300, 200}, "No free display case");
        // The reference belongs to the copy being built, so its OK button closes that copy and no
        // other.
        DisplayWarning& popup = root.AddBehaviour<DisplayWarning>();
        Label(scene, &box, "Body", {0, 10}, {260, 60}, "Collect a sale or buy another case first.", "popup-body");
        root.popup()->SetCloseButton(
            &OnPress(TextButton(scene, &box, "CloseButton", {0, -60}, {120, 40}, "OK", "button button-primary"),
                     [&popup] { popup.Close(); }));
        return root;
    });
}

// The same template serves all three cases and does not say which one is meant: the case's index
// goes to the manager through ShowDisplayRemove when the close button on a case is pressed.
Template DisplayRemoveTemplate() {
    return Template("DisplayRemoveConfirm", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, box] = kit::PopupFrame(scene, parent, "DisplayRemoveConfirm", {300, 210}, "Take it back?");
        DisplayRemoveConfirm& popup = root.AddBehaviour<DisplayRemoveConfirm>();
        Label(scene, &box, "Body", {0, 14}, {260, 60}, "The dessert goes back to your trays unsold.", "popup-body");
        OnPress(TextButton(scene, &box, "ConfirmButton", {-68, -64}, {120, 40}, "Take back", "button button-primary"),
                [&popup] { popup.Confirm(); });
        // Keeping the dessert is the choice registered as the close button, so closing and
        // confirming stay separate paths. The two buttons cover x -128 to -8 and 8 to 128, evenly
        // placed in the 300 wide box.
        root.popup()->SetCloseButton(
            &OnPress(TextButton(scene, &box, "CancelButton", {68, -64}, {120, 40}, "Keep it"), [&popup] { popup.Close(); }));
        return root;
    });
}

// Unlike the display-case popups, this one is built once and left inactive, so the manager's
// pointers to the popup and its two price texts refer to one lasting object.
void BuildBakingSheetPopup(Scene& scene, GameObject& popupLayer, InventoryMgr& inventory) {
    auto [root, box] = kit::PopupFrame(scene, &popupLayer, "BakingSheetPopup", {300, 230}, "Another baking tray");
    inventory.BakingSheetPopup = &root;
    Picture(scene, &box, "TrayPicture", {0, 30}, {70, 70}, TRAY_PICTURE, "icon");
    GameObject& coins =
        OnPress(TextButton(scene, &box, "BuyCoinsButton", {-68, -36}, {120, 36}, "", "button button-buy"),
                [&inventory] { inventory.PurchaseBakingSheet(); });
    inventory.TrayCoinPrice = coins.text();
    // The price is passed as a callback, so that it can be asked of the manager again later; a
    // number taken here would stay at its build-time value. The button's own caption starts empty
    // for the same reason.
    kit::Priced(coins, PriceTag::Currency::COINS, [&inventory] { return static_cast<double>(inventory.TrayPrice()); });
    Picture(scene, &coins, "CoinIcon", {-45, 0}, {18, 18}, COIN_PICTURE, "icon");
    // Trays are bought with coins only; the gem price is shown for its look and takes no press.
    GameObject& gems = TextButton(scene, &box, "GemPrice", {68, -36}, {120, 36}, "", "button button-gem");
    gems.button()->SetInteractable(false);
    inventory.TrayGemPrice = gems.text();
    Picture(scene, &gems, "GemIcon", {-45, 0}, {18, 18}, GEM_PICTURE, "icon");
    root.popup()->SetCloseButton(&OnPress(TextButton(scene, &box, "CloseButton", {0, -88}, {120, 30}, "Close"),
                                          [&inventory] { inventory.ClosePurchaseBakingSheet(); }));
    root.SetActive(false);
}

// The book receives this popup as a display layer, not as an object to activate. No close button
// is registered here: the two buttons offer the ways on, to a tray or into the batch.
void BuildSpecialPopup(Scene& scene, GameObject& popupLayer, TaskMgr& book) {
    auto [root, box] = kit::PopupFrame(scene, &popupLayer, "SpecialPopup", {300, 260}, "");
    book.SpecialGO = &root.AddDisplayLayer();
    // The frame is made with an empty title, and the book gets the text to fill in. The lookup
    // relies on PopupFrame naming that child Title.
    book.SpecialPopupTitle = box.Child("Title")->text();
    GameObject& item = BuildEntry(scene, &box, false);
    item.SetName("SpecialItem");
    // Lifted by 20 to clear the buttons: the tile then reaches down to y -20, and the buttons' top
    // edge is at -90 + 20 = -70.
    item.SetLocalPosition({0, 20, 0});
    book.SpecialItem = &item;
    OnPress(TextButton(scene, &box, "TrayButton", {-68, -90}, {120, 40}, "To a tray", "button button-primary"),
            [&book] { book.SendToTray(); });
    OnPress(TextButton(scene, &box, "BatchButton", {68, -90}, {120, 40}, "Into the batch"),
            [&book] { book.AddToBatch(); });
    book.Rare = SoundClip{"rare", 0.6f};
}

// ---- display cases ----

void BuildCaseHeader(Scene& scene, GameObject& root, Display& display) {
    // The header hangs on the case's root and not on Body, so hiding Body leaves the name, the
    // arrow and the progress bar in place.
    GameObject& header = Box(scene, &root, "Header", {0, 50}, {CASE.x, 30}, "case-header");
    Label(scene, &header, "CaseName", {-90, 0}, {100, 26}, display.Name, "case-name");
    GameObject& arrow =
        OnPress(Picture(scene, &header, "MinimizeArrow", {122, 0}, {24, 24}, "art/ui/arrow.svg", "arrow"),
                [&display] { display.Minimize(); });
    arrow.button()->SetLabel("Fold or unfold the case");
    display.MinimizeArrow = arrow.image();
    display.ProgressHeaderObject = &Box(scene, &header, "ProgressHeaderObject", {30, 0}, {150, 14}, "case-progress");
    display.ProgressFiller =
        &kit::Bar(scene, display.ProgressHeaderObject, "ProgressFiller", {0, 0}, {150, 14}, PROGRESS_FILL);
    // Needs the bar made in the step before, because it points at the image of that bar's filled
    // part.
    display.ProgressColor = display.ProgressFiller->Fill->image();
}

// The display's index must be set before this runs, since the picture's path and both purchase
// actions take it from there.
void BuildLockedLook(Scene& scene, GameObject& body, Display& display, InventoryMgr& inventory) {
    display.LockedGO = &Box(scene, &body, "LockedGO", {0, 0}, {CASE.x, 115}, "case-locked");
    // Indices count from 0 but the picture files from 1, so case 0 uses display_case_1.svg.
    Picture(scene, display.LockedGO, "CaseArt", {-95, 0}, {90, 90},
            "art/ui/display_case_" + std::to_string(display.index + 1) + ".svg", "icon");
    Label(scene, display.LockedGO, "LockedTitle", {45, 30}, {180, 24}, "Open this case", "case-title");
    // The action keeps a copy of the index, while the price callback reads the cost from the
    // display each time it is called. A cost changed on the display later is therefore picked up
    // without rebuilding the button.
    GameObject& coins =
        OnPress(TextButton(scene, display.LockedGO, "BuyCoinsButton", {0, -15}, {88, 34}, "", "button button-buy"),
                [&inventory, id = display.index] { inventory.PurchaseDisplay(id); });
    display.CoinCostText = coins.text();
    kit::Priced(coins, PriceTag::Currency::COINS, [&display] { return display.coinCost; });
    Picture(scene, &coins, "CoinIcon", {-32, 0}, {16, 16}, COIN_PICTURE, "icon");
    GameObject& gems =
        OnPress(TextButton(scene, display.LockedGO, "BuyGemsButton", {92, -15}, {88, 34}, "", "button button-gem"),
                [&inventory, id = display.index] { inventory.PurchaseDisplayGems(id); });
    display.GemCostText = gems.text();
    kit::Priced(gems, PriceTag::Currency::GEMS, [&display] { return display.gemCost; });
    Picture(scene, &gems, "GemIcon", {-32, 0}, {16, 16}, GEM_PICTURE, "icon");
}

// Takes the right part of the body, x -45 to 135, beside the dessert's tile, which covers x -130
// to -50.
void BuildSellingLook(Scene& scene, GameObject& body, Display& display, const CaseValues& values) {
    display.MainGO = &Box(scene, &body, "MainGO", {45, 0}, {180, 105}, "case-selling");
    display.currText = Label(scene, display.MainGO, "currText", {0, 30}, {170, 22}, "", "case-time").text();
    display.timeBar = &kit::Bar(scene, display.MainGO, "timeBar", {0, 8}, {170, 14}, SELL_FILL);
    // The coin and the gem share one spot, so no more than one of them should be visible at a
    // time.
    display.prerewardCoin =
        &Picture(scene, display.MainGO, "prerewardCoin", {-50, -16}, {18, 18}, COIN_PICTURE, "icon");
    display.prerewardGem = &Picture(scene, display.MainGO, "prerewardGem", {-50, -16}, {18, 18}, GEM_PICTURE, "icon");
    display.preRewardText =
        Label(scene, display.MainGO, "preRewardText", {10, -16}, {100, 22}, "", "case-reward").text();
    display.SpeedText =
        Label(scene, display.MainGO, "SpeedText", {-45, -40}, {85, 18}, values.speedLabel, "case-note").text();
    display.RewardText =
        Label(scene, display.MainGO, "RewardText", {45, -40}, {85, 18}, values.rewardLabel, "case-note").text();
}

// Covers exactly the same rectangle as the selling look, so the two must not be visible together.
// Its coin and gem share one spot in the same way.
void BuildClaimArea(Scene& scene, GameObject& body, Display& display) {
    display.ClaimGO = &Box(scene, &body, "ClaimGO", {45, 0}, {180, 105}, "case-claim");
    Label(scene, display.ClaimGO, "SoldTitle", {0, 30}, {170, 24}, "Sold!", "case-title");
    display.ClaimGOCoins = &Picture(scene, display.ClaimGO, "ClaimGOCoins", {-40, 0}, {24, 24}, COIN_PICTURE, "icon");
    display.ClaimGOGems = &Picture(scene, display.ClaimGO, "ClaimGOGems", {-40, 0}, {24, 24}, GEM_PICTURE, "icon");
    display.ClaimAmountText =
        Label(scene, display.ClaimGO, "ClaimAmountText", {15, 0}, {90, 26}, "", "case-reward").text();
    OnPress(TextButton(scene, display.ClaimGO, "ClaimButton", {0, -32}, {120, 30}, "Collect", "button button-primary"),
            [&display] { display.CollectReward(); });
}

void BuildCaseItem(Scene& scene, GameObject& body, Display& display, InventoryMgr& inventory) {
    GameObject& item = BuildEntry(scene, &body, false);
    item.SetName("itemGO");
    item.SetLocalPosition({-90, 0, 0});
    // Sets this copy apart from tray entries and from the special popup's copy, which are built
    // without the mark.
    item.GetBehaviour<InventoryItem>()->isDisplay = true;
    display.itemGO = &item;
    // A child of the dessert's tile, so it moves and hides with it. The press asks the manager to
    // show the removal question and does not take the dessert out by itself.
    display.CloseBtnGO =
        &OnPress(TextButton(scene, &item, "CloseBtnGO", {34, 34}, {22, 22}, "x", "button button-close"),
                 [&inventory, id = display.index] { inventory.ShowDisplayRemove(id); });
    display.CloseBtnGO->button()->SetLabel("Take the dessert back");
}

// Fills in the data first and builds the looks second, because the builders read the index, name
// and costs from the display. The locked, empty, selling and claim looks and the dessert are all
// created here and none is switched off, so choosing what shows is left to the code that uses the
// display's fields.
Display& BuildCase(Scene& scene, GameObject& content, InventoryMgr& inventory, int index) {
    const CaseValues& values = CASES[index];
    // Going down is negative y: the centres of cases 0, 1 and 2 lie at -70, -215 and -360 from the
    // content's top edge.
    GameObject& root = Box(scene, &content, "Display" + std::to_string(index),
                           {CONTENT_HALF_WIDTH, FIRST_CASE_Y - static_cast<float>(index) * CASE.y}, CASE);
    // Cases after the first show once the one before is bought.
    root.AddDisplayLayer().SetEnabled(index == 0);
    Display& display = root.AddBehaviour<Display>();
    display.index = index;
    display.Name = values.Name;
    display.coinCost = values.coinCost;
    display.gemCost = values.gemCost;
    display.rewardMultiplier = values.rewardMultiplier;
    display.speedMultiplier = values.speedMultiplier;
    BuildCaseHeader(scene, root, display);
    // One parent for all the looks, so the case can be folded by this single object. Its top edge,
    // -22.5 + 57.5 = 35, meets the header's bottom edge.
    display.Body = &Box(scene, &root, "Body", {0, -22.5f}, {CASE.x, 115}, "case-body");
    BuildLockedLook(scene, *display.Body, display, inventory);
    display.EmptyGO = &Label(scene, display.Body, "EmptyGO", {0, 0}, {240, 60},
                             "Tap a star on a tray to show a dessert here", "case-empty");
    BuildCaseItem(scene, *display.Body, display, inventory);
    BuildSellingLook(scene, *display.Body, display, values);
    BuildClaimArea(scene, *display.Body, display);
    return display;
}

// ---- the screen ----

void BuildLegend(Scene& scene, GameObject& content, InventoryMgr& inventory) {
    GameObject& legend = Box(scene, &content, "Legend", {CONTENT_HALF_WIDTH, 0}, {CASE.x, 30}, "legend");
    inventory.Legend = &legend;
    Label(scene, &legend, "SellLabel", {-110, 0}, {56, 26}, "Sell", "legend-label");
    struct MultiplierButton {
        const char* name;
        int amount;
        // Points at the manager's own field, so that the loop can store each button's image there
        // without a branch per button.
        Image** field;
    };
    // buttonTwentyFive is the x5 button and buttonFive the x25 one.
    const MultiplierButton buttons[] = {{"buttonOne", 1, &inventory.buttonOne},
                                        {"buttonTwentyFive", 5, &inventory.buttonTwentyFive},
                                        {"buttonFive", 25, &inventory.buttonFive},
                                        {"buttonOneHundred", 100, &inventory.buttonOneHundred}};
    // The centres fall at x -50, 0, 50 and 100; with a width of 46 that leaves 4 between buttons.
    // The bound must match the table above.
    for (std::size_t i = 0; i < 4; ++i) {
        const int amount = buttons[i].amount;
        GameObject& button =
            OnPress(TextButton(scene, &legend, buttons[i].name, {-50.0f + 50.0f * static_cast<float>(i), 0}, {46, 26},
                               "x" + std::to_string(amount), "button button-multiplier"),
                    [&inventory, amount] { inventory.SetMultiplier(amount); });
        *buttons[i].field = &button.AddImage();
    }
    // Runs after the loop, once all four image fields are set, and sends the manager's starting
    // multiplier through the same call as a press.
    inventory.SetMultiplier(inventory.sellMultiplier);
}

// Returns the content object, which the cases, the legend and the trays are added to, while the
// manager keeps the outer view. The content starts with no size, and its top left corner is put at
// the viewport's top edge: in a screen 500 high that is y 250.
GameObject& BuildScrollView(Scene& scene, GameObject& screen, InventoryMgr& inventory) {
    GameObject& view = Box(scene, &screen, "Inventory", {0, 0}, screen.size(), "scroll stretch-y");
    inventory.Inventory = &view;
    GameObject& viewport = Box(scene, &view, "Viewport", {0, 0}, screen.size(), "viewport stretch-y");
    return Box(scene, &viewport, "Content", {-CONTENT_HALF_WIDTH, screen.size().y / 2}, {0, 0},
               "list-content origin-top-left anchor-top");
}

// Filled and empty trays are handed over as templates, since their number varies. The locked tile
// exists once, so it is built here and the manager gets a pointer to it.
void BuildTrays(Scene& scene, GameObject& content, InventoryMgr& inventory) {
    inventory.InventoryItem = EntryTemplate();
    inventory.EmptyTray = EmptyTrayTemplate();
    GameObject& tile = OnPress(Box(scene, &content, "LockedTray", {0, 0}, TILE, "tray tray-locked"),
                               [&inventory] { inventory.ShowPurchaseBakingSheet(); });
    Picture(scene, &tile, "TrayIcon", {0, 10}, {48, 48}, TRAY_PICTURE, "icon tray-ghost");
    Label(scene, &tile, "BuyLabel", {0, -26}, {76, 18}, "+ Tray", "tray-plus");
    inventory.LockedTray = &tile;
}

void BuildBadge(Scene& scene, GameObject& canvas, InventoryMgr& inventory) {
    // Found by name, so the shell must be built already and the button must keep this name.
    GameObject* button = canvas.FindDescendant("DisplayButton");
    assert(button && "BuildInventoryViews: the shell's DisplayButton carries the display-case badge");
    inventory.DisplayNotif = &Label(scene, button, "DisplayNotif", {26, 22}, {16, 16}, "!", "notif-dot");
    inventory.DisplayNotif->SetActive(false);
}

} // namespace

// The manager is created before any view, because the builders write into its fields and their
// actions capture it by reference. It must therefore outlive the buttons made here.
void BuildInventoryViews(Scene& scene, const ShellLayout& shell) {
    // Looked up before anything is created, since the special-bake popup writes into the book's
    // fields.
    TaskMgr* book = scene.FindObjectOfType<TaskMgr>();
    assert(book && "BuildInventoryViews: build the recipe book first");
    InventoryMgr& inventory = scene.CreateObject(InventoryMgr::objectName()).AddBehaviour<InventoryMgr>();
    GameObject& content = BuildScrollView(scene, *shell.screens[2], inventory);
    for (int i = 0; i < 3; ++i) {
        inventory.Displays[static_cast<std::size_t>(i)] = &BuildCase(scene, content, inventory, i);
    }
    // This calls SetMultiplier on the manager when the cases are in Displays but the tray
    // templates are not yet set. Keep that in mind before moving these calls or letting
    // SetMultiplier touch the trays.
    BuildLegend(scene, content, inventory);
    BuildTrays(scene, content, inventory);
    inventory.DisplayWarningGO = DisplayWarningTemplate();
    inventory.DisplayRemoveDessertGO = DisplayRemoveTemplate();
    BuildBakingSheetPopup(scene, *shell.popupLayer, inventory);
    BuildSpecialPopup(scene, *shell.popupLayer, *book);
    BuildBadge(scene, *shell.canvas, inventory);
}
