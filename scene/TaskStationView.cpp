/*
 * Builds a recipe's station and stores its parts in the fields of the Task on the station's root,
 * which runs them from then on. BuildStation adds the Task first, then the header, the body with
 * its contents, and last the unlock cover and the close button, which belong to the root and so
 * lie over the body. The upgrade, respec, belt and settings panels are handed to the Task as
 * templates, each building a panel with a behaviour of its own. Texts and pictures created empty
 * are left for the behaviours to fill. Button actions capture the Task or the panel's behaviour by
 * reference.
 */
#include "scene/TaskStationView.h"

#include "content/Palette.h"
#include "frame/view/Autorotator.h"
#include "frame/view/Filler.h"
#include "frame/core/Scene.h"
#include "inventory/SpecialQualities.h"
#include "recipes/Task.h"
#include "recipes/TaskConveryorBeltPurchaseOverlay.h"
#include "recipes/TaskRespecPopup.h"
#include "recipes/TaskSettingsOverlay.h"
#include "recipes/TaskUpgradePurchaseOverlay.h"
#include "recipes/specialSettings.h"
#include "scene/SceneKit.h"

#include <string>

namespace {

using namespace kit;

// Header and body together: 30 + 115 = 145. With the header centred at y 57 and the body at -15
// they meet near y 42, so changing one height means moving both.
constexpr Vec2 STATION_SIZE{350, 145};
constexpr Color TIME_FILL = palette::TimeFill;
constexpr Color BATCH_FILL{0.45f, 0.78f, 0.35f, 1};
constexpr Color LEVEL_FILL{0.62f, 0.4f, 0.85f, 1};
constexpr Color BOOST_FILL{0.45f, 0.3f, 0.2f, 1};
// The colour a worker's icon is built with; the Task keeps the image and can recolour it later.
constexpr Color WORKER_IDLE{0.42f, 0.32f, 0.24f, 1};
// A ring around the chosen option: its box sits behind the button and shows past its edges.
constexpr Color CHOICE_HIGHLIGHT{1, 0.75f, 0.1f, 1};
// The body's box, which every panel of the station covers.
constexpr Vec2 BODY_SIZE{350, 115};
// Where the close button sits on the station: the body's top-right corner, which panels keep free.
constexpr Vec2 CLOSE_POSITION{160, 30};

// The kit's makers return the object, while the behaviours' fields point to the Text on it.
Text* TextOf(GameObject& object) { return object.text(); }

void BuildHeader(Scene& scene, GameObject& root, Task& task) {
    // Across the header the name spans x -160 to 10, the level 10 to 110, the gear 116 to 140 and
    // the arrow 148 to 172. Name and level already touch, so widening either makes them overlap.
    GameObject& header = Box(scene, &root, "Header", {0, 57}, {350, 30}, "station-header");
    task.Header = &header;
    task.HeaderBG = &header.AddImage();
    // The level grows to "LVL 15 (MAX)"; it reaches left, towards the name, and stops short of the gear.
    task.NameTxt = TextOf(Label(scene, &header, "NameTxt", {-75, 0}, {170, 26}, "", "station-name"));
    task.LVLText = TextOf(Label(scene, &header, "LVLText", {60, 0}, {100, 26}, "", "station-level"));
    // In the header, so that it stays in reach while the body is collapsed.
    GameObject& options =
        Picture(scene, &header, "SettingsButton", {128, 0}, {24, 24}, "art/ui/settings.svg", "button button-icon");
    options.AddButton().SetAction([&task] { task.onSettingsClicked(); });
    options.button()->SetLabel("Special bake options");
    GameObject& arrow = Picture(scene, &header, "MinimizeArrow", {160, 0}, {24, 24}, "art/ui/arrow.svg", "arrow");
    arrow.AddButton().SetAction([&task] { task.Minimize(false); });
    arrow.button()->SetLabel("Fold or unfold the recipe");
    // The Task keeps the arrow's image rather than its object, unlike the header, of which it
    // keeps both.
    task.MinimizeArrow = arrow.image();
}

// Three layers, made from back to front: the background image on the holder itself, the glow at
// the same size, then the dessert. The dessert is 70 wide on 84, so a rim of 7 points of the
// layers behind it stays visible all round.
void BuildPicture(Scene& scene, GameObject& body, Task& task) {
    GameObject& picture = Box(scene, &body, "Picture", {-125, 12}, {84, 84}, "station-picture");
    task.Picture = &picture;
    task.MainPicBG = &picture.AddImage();
    task.SpecialBG = &Picture(scene, &picture, "SpecialBG", {0, 0}, {84, 84}, "", "special-glow");
    task.MainPic = &Picture(scene, &picture, "MainPic", {0, 0}, {70, 70}, "", "dessert");
}

void BuildBars(Scene& scene, GameObject& body, Task& task) {
    // Each Bar returns its Filler, so the Task can drive the bar directly; the bar's object is
    // reached through gameObject(), as the labels below do.
    task.TimeBar = &Bar(scene, &body, "TimeBar", {35, 40}, {200, 16}, TIME_FILL);
    // x -100 is the left end of a bar 200 wide, where an empty bar's fill would end. The arrow
    // starts hidden and stays so until something activates it.
    task.TimeBar->SlidingArrow = &Picture(scene, &task.TimeBar->gameObject(), "SlidingArrow", {-100, 0}, {14, 14},
                                          "art/ui/arrow.svg", "sliding-arrow");
    task.TimeBar->SlidingArrow->SetActive(false);
    // A child of the bar, added after Bar has made the fill, so the text stays readable on top as
    // the fill grows.
    task.TimeTxt = TextOf(Label(scene, &task.TimeBar->gameObject(), "TimeTxt", {0, 0}, {200, 16}, "", "bar-text bar-percent"));
    task.BatchBar = &Bar(scene, &body, "BatchBar", {35, 20}, {200, 16}, BATCH_FILL);
    task.Value = TextOf(Label(scene, &task.BatchBar->gameObject(), "Value", {0, 0}, {200, 16}, "", "bar-text"));
    task.LVLBar = &Bar(scene, &body, "LVLBar", {35, 4}, {200, 8}, LEVEL_FILL);
    task.CostText = TextOf(Label(scene, &body, "CostText", {-125, -44}, {84, 18}, "", "station-price"));
}

void BuildButtons(Scene& scene, GameObject& body, Task& task) {
    task.GoButton = &TextButton(scene, &body, "GoButton", {-32, -20}, {62, 28}, "Bake", "button button-bake");
    task.GoButton->button()->SetAction([&task] { task.DoTask(); });
    task.SellButton = &TextButton(scene, &body, "SellButton", {36, -20}, {62, 28}, "Sell", "button button-sell");
    task.SellButton->button()->SetAction([&task] { task.SellProduct(true); });
    // Built from a plain box instead of TextButton, because it shows a star beside a number: the
    // number needs an object of its own to sit to the right of the star.
    task.UpgradeButton = &Box(scene, &body, "UpgradeButton", {105, -20}, {60, 28}, "button button-upgrade");
    task.UpgradeButton->AddImage();
    task.UpgradeButton->AddButton().SetAction([&task] { task.ProcessLevelUp(); });
    task.UpgradeButton->button()->SetLabel("Upgrade points");
    // Upgrade points, not gems: a star, so that the button does not read as a gem price.
    GameObject& gem = Picture(scene, task.UpgradeButton, "Gem", {-10, 0}, {16, 16}, "art/ui/star_filled.svg");
    // The rotator sits on the star alone, so the count beside it does not turn along.
    task.GemRotator = &gem.AddBehaviour<Autorotator>();
    task.UpgradeButtonTxt = TextOf(Label(scene, task.UpgradeButton, "UpgradeButtonTxt", {9, 0}, {24, 24}, "0"));
    task.RespecPanelBtn =
        &TextButton(scene, &body, "RespecPanelBtn", {155, 6}, {38, 22}, "Reset", "button button-small");
    task.RespecPanelBtn->button()->SetAction([&task] { task.Respec(); });
    task.DistributorBtn =
        &TextButton(scene, &body, "DistributorBtn", {155, 32}, {38, 22}, "Belt", "button button-small");
    task.DistributorBtn->button()->SetAction([&task] { task.onDistributorClicked(); });
    // Shown from the start; buying the belt takes it away.
    task.DistributorPlus = &Label(scene, task.DistributorBtn, "DistributorPlus", {16, 9}, {12, 12}, "+", "plus-marker");
}

// Slots count from 0 but worker ids from 1: the baker is slot 0 and id 1, the manager slot 2 and
// id 3. Code that goes from an id to workersIcons or WorkerPlus must subtract 1.
void BuildWorkers(Scene& scene, GameObject& body, Task& task) {
    GameObject& row = Box(scene, &body, "Workers", {35, -46}, {200, 22}, "worker-row");
    task.Workers = &row;
    const char* roles[] = {"Baker", "Cashier", "Manager"};
    for (int slot = 0; slot < 3; ++slot) {
        // The centres are at x -67, 0 and 67; icons 62 wide leave 5 between them and end at 98,
        // inside the row's half width of 100.
        const float x = -67.0f + 67.0f * static_cast<float>(slot);
        GameObject& icon = TextButton(scene, &row, "WorkerIcon" + std::to_string(slot), {x, 0}, {62, 20}, roles[slot],
                                      "button button-small worker-icon");
        icon.AddImage().SetColor(WORKER_IDLE);
        // The id is computed when the button is made and stored in the action, so each button
        // keeps its own while `slot` moves on.
        icon.button()->SetAction([&task, workerId = slot + 1] { task.BuyWorker(workerId); });
        // Both lists grow by one entry per pass, in slot order, so the icon and the plus of one
        // worker share an index. Skipping either push for some slot would shift the later workers.
        task.workersIcons.push_back(icon.image());
        GameObject& plus = Label(scene, &icon, "WorkerPlus", {27, 8}, {12, 12}, "+", "plus-marker");
        // Hidden at first, unlike the belt button's plus, which is shown from the start.
        plus.SetActive(false);
        task.WorkerPlus.push_back(&plus);
    }
}

// The worker purchase panel: built once, shown by BuyWorker, which fills it.
void BuildWorkerPurchase(Scene& scene, GameObject& body, Task& task) {
    // Made after the body's other parts and as large as the body, so while active it covers all of
    // them.
    GameObject& panel = Box(scene, &body, "WorkerPurchase", {0, 0}, BODY_SIZE, "station-panel");
    task.WorkerPurchase = &panel;
    task.WorkerPurchaseBG = &Box(scene, &panel, "WorkerPurchaseBG", {-120, 0}, {100, 105}, "worker-backdrop").AddImage();
    task.WorkerPic = Picture(scene, &panel, "WorkerPic", {-120, 0}, {84, 84}, "").image();
    // Between the picture and the panel's right edge, clear of the close button's corner.
    task.workerNameTxt = TextOf(Label(scene, &panel, "workerNameTxt", {45, 35}, {230, 22}, "", "panel-title"));
    task.workerDescTxt =
        TextOf(Label(scene, &panel, "workerDescTxt", {50, 3}, {240, 40}, "", "panel-text worker-text"));
    GameObject& hire = TextButton(scene, &panel, "HireButton", {40, -35}, {130, 30}, "", "button button-buy");
    hire.button()->SetAction([&task] { task.onHireClicked(); });
    // One panel serves all three workers, so the price is asked from the Task each time instead of
    // being fixed when the panel is built.
    kit::Priced(hire, PriceTag::Currency::COINS, [&task] { return task.ShownWorkerCost(); });
    task.workerPriceTxt = hire.text();
}

// Called after BuildPicture, because the cup overlaps the picture's top-left corner and has to lie
// above it.
void BuildBoost(Scene& scene, GameObject& body, Task& task) {
    task.Coffee = &Picture(scene, &body, "Coffee", {-160, 45}, {24, 24}, "art/ui/coffee.svg", "button button-icon");
    task.Coffee->AddButton().SetAction([&task] { task.ClickedCoffee(); });
    task.Coffee->button()->SetLabel("Coffee boost");
    // A child of the cup, so both share one place on the station. The cup's lower edge is 12 below
    // its centre and the bar's top edge 13 below, which leaves one point between them.
    task.BoostFiller = &Bar(scene, task.Coffee, "BoostFiller", {0, -15}, {24, 4}, BOOST_FILL);
}

void BuildUnlock(Scene& scene, GameObject& root, Task& task) {
    // Has the body's position and size but hangs on the root and is made later, so it covers the
    // body exactly while the header stays in view.
    GameObject& unlock = Box(scene, &root, "Unlock", {0, -15}, BODY_SIZE, "station-unlock");
    task.Unlock = &unlock;
    Label(scene, &unlock, "UnlockTitle", {40, 20}, {220, 24}, "New recipe!", "unlock-title");
    GameObject& buy = TextButton(scene, &unlock, "UnlockButton", {40, -20}, {140, 34}, "", "button button-buy");
    buy.button()->SetAction([&task] { task.PurchaseUnlock(); });
    // taskData is tested first because the tag may ask before the station has its recipe; the
    // price then counts as 0 instead of being read through a null pointer.
    kit::Priced(buy, PriceTag::Currency::COINS, [&task] { return task.taskData ? task.taskData->UnlockCost : 0; });
    task.UnlockCostText = buy.text();
}

// Above the body and every panel opened inside it, so that it is always in reach while shown.
void BuildCloseButton(Scene& scene, GameObject& root, Task& task) {
    // The button belongs to the root, so CLOSE_POSITION counts from the station's centre. The
    // body's centre lies 15 lower, which puts the button at (160, 45) in a panel's coordinates: x
    // 148 to 172, y 33 to 57. Panel contents must stay out of that corner.
    task.CloseBtn = &TextButton(scene, &root, "CloseBtn", CLOSE_POSITION, {24, 24}, "x", "button button-close");
    task.CloseBtn->button()->SetAction([&task] { task.onCloseClicked(); });
    task.CloseBtn->button()->SetLabel("Close");
}

// Declared ahead because BuildStation, which stores these templates, comes before their
// definitions.
Template UpgradePanelTemplate();
Template RespecPanelTemplate();
Template DistributorPanelTemplate();
Template SettingsPanelTemplate();

GameObject& BuildStation(Scene& scene, GameObject* parent) {
    GameObject& root = Box(scene, parent, "Item", {0, 0}, STATION_SIZE, "station");
    Task& task = root.AddBehaviour<Task>();
    // The station gets a display layer of its own, and the Task keeps hold of it.
    task.TaskCanvas = &root.AddDisplayLayer();
    BuildHeader(scene, root, task);
    GameObject& body = Box(scene, &root, "Frame", {0, -15}, BODY_SIZE, "station-body");
    task.Frame = &body;
    // The Task refers to backgrounds by their place in this list: the four stages are 0 to 3, then
    // gift 4, halloween 5 and winter 6. The list must be filled before entry 0 is read below, and
    // a new picture belongs at the end so that the existing places do not shift.
    task.BGs = {"art/backgrounds/stage1.svg", "art/backgrounds/stage2.svg", "art/backgrounds/stage3.svg",
                "art/backgrounds/stage4.svg", "art/backgrounds/gift.svg",   "art/backgrounds/halloween.svg",
                "art/backgrounds/winter.svg"};
    // A new recipe starts on the first background; levels and its group change it later.
    task.MainBG = &body.AddImage();
    task.MainBG->SetPicture(task.BGs[0]);
    BuildPicture(scene, body, task);
    BuildBars(scene, body, task);
    BuildButtons(scene, body, task);
    BuildWorkers(scene, body, task);
    BuildBoost(scene, body, task);
    BuildWorkerPurchase(scene, body, task);
    // From here on the parts go on the root instead of the body, so they do not depend on the body
    // being shown.
    BuildUnlock(scene, root, task);
    BuildCloseButton(scene, root, task);
    // Storing the templates builds nothing; the station carries no panel of these four kinds until
    // the Task uses one.
    task.UpgradePanelGO = UpgradePanelTemplate();
    task.RespecPanelGO = RespecPanelTemplate();
    task.DistributorGO = DistributorPanelTemplate();
    task.SettingsPanelGO = SettingsPanelTemplate();
    return root;
}

// ---- the station's panels ----

void TrackRow(Scene& scene, GameObject& panel, TaskUpgradePurchaseOverlay& overlay, int row, const std::string& title,
              Filler*& track, GameObject*& button, Text*& value) {
    // Row 0 is at y 22, row 1 at 0 and row 2 at -22. The last row ends at -32, just above the
    // amount buttons, whose top edge is at -35.
    const float y = 22.0f - 22.0f * static_cast<float>(row);
    Label(scene, &panel, title + "Title", {-130, y}, {70, 20}, title, "panel-label");
    // `track`, `button` and `value` refer to the overlay's own pointer fields, so assigning them
    // here wires the overlay. The caller must pass the three fields of one track together.
    track = &Bar(scene, &panel, title + "Filler", {-40, y}, {100, 10}, LEVEL_FILL);
    value = TextOf(Label(scene, &panel, "Upgrade" + title + "Txt", {50, y}, {70, 20}, "", "panel-value"));
    button = &TextButton(scene, &panel, title + "UpgradeBTn", {130, y}, {60, 20}, "+0", "button button-small");
    // The button's text is filed by row, so 0 is speed, 1 price and 2 quality, and the overlay has
    // to use the same numbers.
    overlay.UpgradeBtnText[static_cast<std::size_t>(row)] = button->text();
}

Template UpgradePanelTemplate() {
    return Template("TaskUpgradePurchaseOverlay", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& panel = Box(scene, parent, "UpgradePanel", {0, 0}, BODY_SIZE, "station-panel");
        auto& overlay = panel.AddBehaviour<TaskUpgradePurchaseOverlay>();
        TrackRow(scene, panel, overlay, 0, "Speed", overlay.SpeedFiller, overlay.SpeedUpgradeBTn,
                 overlay.UpgradeSpeedTxt);
        TrackRow(scene, panel, overlay, 1, "Price", overlay.PriceFiller, overlay.PriceUpgradeBTn,
                 overlay.UpgradePriceTxt);
        TrackRow(scene, panel, overlay, 2, "Quality", overlay.QualityFiller, overlay.QualityUpgradeBTn,
                 overlay.UpgradeQualityTxt);
        // Set only after the TrackRow calls, because those are what point the three button fields
        // at real objects.
        overlay.SpeedUpgradeBTn->button()->SetAction([&overlay] { overlay.UpgradeSpeed(); });
        overlay.PriceUpgradeBTn->button()->SetAction([&overlay] { overlay.UpgradePrice(); });
        overlay.QualityUpgradeBTn->button()->SetAction([&overlay] { overlay.UpgradeQuality(); });
        // The two lists run in step: button i shows labels[i] and passes amounts[i], so "All" asks
        // for 99.
        const int amounts[] = {1, 5, 10, 99};
        const char* labels[] = {"x1", "x5", "x10", "All"};
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject& amount =
                TextButton(scene, &panel, std::string("Multiplier") + labels[i],
                           {-130.0f + 60.0f * static_cast<float>(i), -45}, {54, 20}, labels[i], "button button-small");
            // x1 starts as the highlighted choice. Both colours are the overlay's own constants,
            // so a repaint by the overlay can use the same pair.
            amount.AddImage().SetColor(i == 0 ? TaskUpgradePurchaseOverlay::SELECTED_AMOUNT_COLOR
                                              : TaskUpgradePurchaseOverlay::IDLE_AMOUNT_COLOR);
            // The amount is copied into the action, since the array is local to the builder and
            // the press comes long after it has ended.
            amount.button()->SetAction([&overlay, value = amounts[i]] { overlay.SetLVLUpMultipler(value); });
            overlay.LVLUpMultiplier[i] = &amount;
        }
        // Begins at x 81, just right of the last amount button, which ends at 77.
        overlay.TutorialXP = &Label(scene, &panel, "TutorialXP", {126, -45}, {90, 20}, "Spend points!", "hint");
        return panel;
    });
}

// A panel's pay button, whose text is the price, beside its "Not now"; returns the pay button.
GameObject& OfferButtons(Scene& scene, GameObject& panel, const std::string& payName, const std::string& payStyle,
                         float y, Button::Action pay, Button::Action close) {
    // Made with no caption; each caller stores its text, where the panel's behaviour writes the
    // price.
    GameObject& payButton = TextButton(scene, &panel, payName, {-50, y}, {120, 32}, "", payStyle);
    payButton.button()->SetAction(std::move(pay));
    TextButton(scene, &panel, "Close", {80, y}, {90, 32}, "Not now", "button").button()->SetAction(std::move(close));
    return payButton;
}

Template RespecPanelTemplate() {
    return Template("TaskRespecPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& panel = Box(scene, parent, "RespecPanel", {0, 0}, BODY_SIZE, "station-panel");
        auto& popup = panel.AddBehaviour<TaskRespecPopup>();
        Label(scene, &panel, "RespecTitle", {0, 30}, {300, 24}, "Take back every upgrade point?", "panel-label");
        GameObject& pay = OfferButtons(
            scene, panel, "ApplyRespec", "button button-gem", -20, [&popup] { popup.ApplyRespec(); },
            [&popup] { popup.Close(); });
        popup.GemPriceText = pay.text();
        // The only price button of the station that replaces the default PRICE rule with
        // MORE_THAN_PRICE, so keep the argument when changing this call. gemCost is read through
        // the popup at each request, so it may be set after the panel is built.
        kit::Priced(pay, PriceTag::Currency::GEMS, [&popup] { return popup.gemCost; }, PriceTag::Needs::MORE_THAN_PRICE);
        return panel;
    });
}

Template DistributorPanelTemplate() {
    return Template("TaskConveryorBeltPurchaseOverlay", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& panel = Box(scene, parent, "DistributorPanel", {0, 0}, BODY_SIZE, "station-panel");
        auto& overlay = panel.AddBehaviour<TaskConveryorBeltPurchaseOverlay>();
        Label(scene, &panel, "DistributorTitle", {-20, 35}, {260, 22}, "Conveyor belt", "panel-title");
        Label(scene, &panel, "DistributorInfo", {-20, 8}, {280, 30},
              "Carries special bakes to your trays while you are away", "panel-text");
        GameObject& pay = OfferButtons(
            scene, panel, "HireDistributor", "button button-buy", -32, [&overlay] { overlay.HireDistributor(); },
            [&overlay] { overlay.Close(); });
        overlay.DistributorText = pay.text();
        // A belt bought shows "HIRED": nothing left to pay.
        kit::Priced(pay, PriceTag::Currency::COINS, [&overlay] {
            // Nothing here sets parentTask, so it can still be null when the price is asked. That
            // case counts as nothing to pay, just like a belt already hired, and
            // GetDistributorCost is called only for a task without a belt.
            const Task* task = overlay.parentTask;
            return task && !task->distributorHired ? task->GetDistributorCost() : 0.0f;
        });
        return panel;
    });
}

// One quality's row: its name in the quality's colour and the three choices, each over its
// highlight.
void SettingsRow(Scene& scene, GameObject& panel, TaskSettingsOverlay& overlay, int index) {
    // Used only to name the row objects; the word on screen comes from SpecialQualityOf. The list
    // is read without a range check, so it needs an entry for every index below
    // NUM_SPECIAL_QUALITIES.
    static const char* const QUALITY_NAMES[] = {"Uncommon", "Rare", "Epic", "Legendary"};
    const std::string quality = QUALITY_NAMES[index];
    // The rows sit at y 24, 2, -20 and -42. The fourth ends at -52, and the body's edge is at
    // -57.5, so a fifth would not fit.
    GameObject& rowObject =
        Box(scene, &panel, "Row" + quality, {0, 24.0f - 22.0f * static_cast<float>(index)}, {350, 20});
    auto& row = rowObject.AddBehaviour<specialSettings>();
    overlay.specialsSettings[static_cast<std::size_t>(index)] = &row;
    // The quality's word in the panel's ink, its colour beside it: bright colours do not read on
    // the panel, and the word says it to those who cannot tell the colours apart.
    // The word is the one the special-bake popup's title opens with, so that the two match.
    const SpecialQuality& look = *SpecialQualityOf(UNCOMMON + index);
    Box(scene, &rowObject, "QualityColour", {-162, 0}, {10, 10}, "quality-swatch").AddImage().SetColor(look.color);
    Label(scene, &rowObject, "Quality", {-114, 0}, {82, 20}, look.titleWord, "panel-label");
    struct Choice {
        const char* name;
        GameObject* specialSettings::*shadow;
        void (specialSettings::*set)();
    };
    // An entry ties a button to its highlight field and its setter. Both must belong to the same
    // choice, or a press would light up one option and store another.
    const Choice choices[] = {{"Ask", &specialSettings::AskShadow, &specialSettings::SetAsk},
                              {"Batch", &specialSettings::BatchShadow, &specialSettings::SetBatch},
                              {"Tray", &specialSettings::TrayShadow, &specialSettings::SetTray}};
    for (std::size_t c = 0; c < 3; ++c) {
        // The centres are at x -30, 38 and 106. The last highlight ends at 139, short of the close
        // button, which begins at 148.
        const float x = -30.0f + 68.0f * static_cast<float>(c);
        const std::string name = choices[c].name;
        // Made before its button so that it lies behind it. At 66 by 22 against 62 by 18 it shows
        // as a rim of 2 points on every side.
        GameObject& shadow = Box(scene, &rowObject, name + "Shadow", {x, 0}, {66, 22});
        shadow.AddImage().SetColor(CHOICE_HIGHLIGHT);
        // Writes the highlight into the field the entry names, so one loop can fill three
        // different fields of the row.
        row.*choices[c].shadow = &shadow;
        TextButton(scene, &rowObject, name, {x, 0}, {62, 18}, name, "button button-small")
            .button()
            ->SetAction([&row, set = choices[c].set] { (row.*set)(); });
    }
}

// Like the upgrade panel, this one has no button of its own for leaving it; the station's close
// button, which lies above the panels, serves both.
Template SettingsPanelTemplate() {
    return Template("TaskSettingsOverlay", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& panel = Box(scene, parent, "SettingsPanel", {0, 0}, BODY_SIZE, "station-panel");
        auto& overlay = panel.AddBehaviour<TaskSettingsOverlay>();
        Label(scene, &panel, "SettingsTitle", {-60, 46}, {220, 18}, "Special bakes go to", "panel-label");
        for (int index = 0; index < NUM_SPECIAL_QUALITIES; ++index) {
            SettingsRow(scene, panel, overlay, index);
        }
        return panel;
    });
}

} // namespace

// BuildStation already takes a scene and a parent and returns the object, so it is passed as it
// is, without a lambda. The template is called "TaskGO", but the object it builds is named "Item".
Template TaskStationTemplate() { return Template("TaskGO", BuildStation); }
