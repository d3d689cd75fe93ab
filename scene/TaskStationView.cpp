#include "scene/TaskStationView.h"

#include "frame/Autorotator.h"
#include "frame/Filler.h"
#include "frame/Scene.h"
#include "recipes/Task.h"
#include "recipes/TaskRespecPopup.h"
#include "recipes/TaskUpgradePurchaseOverlay.h"
#include "scene/SceneKit.h"

#include <string>

namespace {

using kit::Bar;
using kit::Box;
using kit::Label;
using kit::Picture;
using kit::TextButton;

constexpr Vec2 STATION_SIZE{350, 145};
constexpr Color TIME_FILL{0.98f, 0.62f, 0.2f, 1};
constexpr Color BATCH_FILL{0.45f, 0.78f, 0.35f, 1};
constexpr Color LEVEL_FILL{0.62f, 0.4f, 0.85f, 1};
constexpr Color BOOST_FILL{0.45f, 0.3f, 0.2f, 1};

Text* TextOf(GameObject& object) { return object.text(); }

void BuildHeader(Scene& scene, GameObject& root, Task& task) {
    GameObject& header = Box(scene, &root, "Header", {0, 57}, {350, 30}, "station-header");
    task.Header = &header;
    task.HeaderBG = &header.AddImage();
    task.NameTxt = TextOf(Label(scene, &header, "NameTxt", {-60, 0}, {200, 26}, "", "station-name"));
    task.LVLText = TextOf(Label(scene, &header, "LVLText", {95, 0}, {100, 26}, "", "station-level"));
    GameObject& arrow = Picture(scene, &header, "MinimizeArrow", {160, 0}, {24, 24}, "art/ui/arrow.svg", "arrow");
    arrow.AddButton().SetAction([&task] { task.Minimize(false); });
    task.MinimizeArrow = arrow.image();
}

void BuildPicture(Scene& scene, GameObject& body, Task& task) {
    GameObject& picture = Box(scene, &body, "Picture", {-125, 12}, {84, 84}, "station-picture");
    task.Picture = &picture;
    task.MainPicBG = &picture.AddImage();
    task.SpecialBG = &Picture(scene, &picture, "SpecialBG", {0, 0}, {84, 84}, "", "special-glow");
    task.MainPic = &Picture(scene, &picture, "MainPic", {0, 0}, {70, 70}, "", "dessert");
}

void BuildBars(Scene& scene, GameObject& body, Task& task) {
    task.TimeBar = &Bar(scene, &body, "TimeBar", {45, 34}, {230, 18}, TIME_FILL);
    task.TimeBar->SlidingArrow = &Picture(scene, &task.TimeBar->gameObject(), "SlidingArrow", {-100, 0}, {14, 14},
                                          "art/ui/arrow.svg", "sliding-arrow");
    task.TimeBar->SlidingArrow->SetActive(false);
    task.TimeTxt = TextOf(Label(scene, &task.TimeBar->gameObject(), "TimeTxt", {0, 0}, {230, 18}, "", "bar-text"));
    task.BatchBar = &Bar(scene, &body, "BatchBar", {45, 12}, {230, 18}, BATCH_FILL);
    task.Value = TextOf(Label(scene, &task.BatchBar->gameObject(), "Value", {0, 0}, {230, 18}, "", "bar-text"));
    task.LVLBar = &Bar(scene, &body, "LVLBar", {45, -5}, {230, 8}, LEVEL_FILL);
    task.CostText = TextOf(Label(scene, &body, "CostText", {-125, -40}, {84, 18}, "", "station-price"));
}

void BuildButtons(Scene& scene, GameObject& body, Task& task) {
    task.GoButton = &TextButton(scene, &body, "GoButton", {-15, -30}, {74, 30}, "Bake", "button button-bake");
    task.GoButton->button()->SetAction([&task] { task.DoTask(); });
    task.SellButton = &TextButton(scene, &body, "SellButton", {65, -30}, {74, 30}, "Sell", "button button-sell");
    task.SellButton->button()->SetAction([&task] { task.SellProduct(true); });
    task.UpgradeButton = &Box(scene, &body, "UpgradeButton", {138, -30}, {46, 30}, "button button-upgrade");
    task.UpgradeButton->AddImage();
    task.UpgradeButton->AddButton().SetAction([&task] { task.ProcessLevelUp(); });
    GameObject& gem = Picture(scene, task.UpgradeButton, "Gem", {-10, 0}, {16, 16}, "art/ui/gem.svg");
    task.GemRotator = &gem.AddBehaviour<Autorotator>();
    task.UpgradeButtonTxt = TextOf(Label(scene, task.UpgradeButton, "UpgradeButtonTxt", {9, 0}, {24, 24}, "0"));
    task.CloseBtn = &TextButton(scene, &body, "CloseBtn", {160, 50}, {26, 26}, "x", "button button-close");
    task.CloseBtn->button()->SetAction([&task] { task.onCloseClicked(); });
    task.RespecPanelBtn = &TextButton(scene, &body, "RespecPanelBtn", {140, 0}, {46, 22}, "Reset", "button button-small");
    task.RespecPanelBtn->button()->SetAction([&task] { task.Respec(); });
}

void BuildWorkers(Scene& scene, GameObject& body, Task& task) {
    GameObject& row = Box(scene, &body, "Workers", {45, -52}, {230, 14}, "worker-row");
    task.Workers = &row;
    for (int slot = 0; slot < 3; ++slot) {
        const float x = -100.0f + 30.0f * static_cast<float>(slot);
        GameObject& icon = Picture(scene, &row, "WorkerIcon" + std::to_string(slot), {x, 0}, {14, 14}, "",
                                   "worker-icon");
        icon.image()->SetColor({0.55f, 0.45f, 0.35f, 1});
        task.workersIcons.push_back(icon.image());
        GameObject& plus = Label(scene, &icon, "WorkerPlus", {8, 6}, {10, 10}, "+", "plus-marker");
        plus.SetActive(false);
        task.WorkerPlus.push_back(&plus);
    }
}

void BuildBoost(Scene& scene, GameObject& body, Task& task) {
    task.Coffee = &Picture(scene, &body, "Coffee", {-160, 45}, {24, 24}, "art/ui/coffee.svg", "button button-icon");
    task.Coffee->AddButton();
    task.BoostFiller = &Bar(scene, task.Coffee, "BoostFiller", {0, -15}, {24, 4}, BOOST_FILL);
}

void BuildUnlock(Scene& scene, GameObject& root, Task& task) {
    GameObject& unlock = Box(scene, &root, "Unlock", {0, -15}, {350, 115}, "station-unlock");
    task.Unlock = &unlock;
    Label(scene, &unlock, "UnlockTitle", {40, 20}, {220, 24}, "New recipe!", "unlock-title");
    GameObject& buy = TextButton(scene, &unlock, "UnlockButton", {40, -20}, {140, 34}, "", "button button-buy");
    buy.button()->SetAction([&task] { task.PurchaseUnlock(); });
    task.UnlockCostText = buy.text();
}

Template UpgradePanelTemplate();
Template RespecPanelTemplate();

GameObject& BuildStation(Scene& scene, GameObject* parent) {
    GameObject& root = Box(scene, parent, "Item", {0, 0}, STATION_SIZE, "station");
    Task& task = root.AddBehaviour<Task>();
    task.TaskCanvas = &root.AddDisplayLayer();
    BuildHeader(scene, root, task);
    GameObject& body = Box(scene, &root, "Frame", {0, -15}, {350, 115}, "station-body");
    task.Frame = &body;
    task.MainBG = &body.AddImage();
    BuildPicture(scene, body, task);
    BuildBars(scene, body, task);
    BuildButtons(scene, body, task);
    BuildWorkers(scene, body, task);
    BuildBoost(scene, body, task);
    BuildUnlock(scene, root, task);
    task.BGs = {"art/backgrounds/stage1.svg", "art/backgrounds/stage2.svg", "art/backgrounds/stage3.svg",
                "art/backgrounds/stage4.svg", "art/backgrounds/gift.svg",   "art/backgrounds/halloween.svg",
                "art/backgrounds/winter.svg"};
    task.UpgradePanelGO = UpgradePanelTemplate();
    task.RespecPanelGO = RespecPanelTemplate();
    return root;
}

// ---- the station's panels ----

void TrackRow(Scene& scene, GameObject& panel, TaskUpgradePurchaseOverlay& overlay, int row, const std::string& title,
              Filler*& track, GameObject*& button, Text*& value) {
    const float y = 22.0f - 22.0f * static_cast<float>(row);
    Label(scene, &panel, title + "Title", {-130, y}, {70, 20}, title, "panel-label");
    track = &Bar(scene, &panel, title + "Filler", {-40, y}, {100, 10}, LEVEL_FILL);
    value = TextOf(Label(scene, &panel, "Upgrade" + title + "Txt", {50, y}, {70, 20}, "", "panel-value"));
    button = &TextButton(scene, &panel, title + "UpgradeBTn", {130, y}, {60, 20}, "+0", "button button-small");
    overlay.UpgradeBtnText[static_cast<std::size_t>(row)] = button->text();
}

Template UpgradePanelTemplate() {
    return Template("TaskUpgradePurchaseOverlay", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& panel = Box(scene, parent, "UpgradePanel", {0, 0}, {350, 115}, "station-panel");
        auto& overlay = panel.AddBehaviour<TaskUpgradePurchaseOverlay>();
        TrackRow(scene, panel, overlay, 0, "Speed", overlay.SpeedFiller, overlay.SpeedUpgradeBTn,
                 overlay.UpgradeSpeedTxt);
        TrackRow(scene, panel, overlay, 1, "Price", overlay.PriceFiller, overlay.PriceUpgradeBTn,
                 overlay.UpgradePriceTxt);
        TrackRow(scene, panel, overlay, 2, "Quality", overlay.QualityFiller, overlay.QualityUpgradeBTn,
                 overlay.UpgradeQualityTxt);
        overlay.SpeedUpgradeBTn->button()->SetAction([&overlay] { overlay.UpgradeSpeed(); });
        overlay.PriceUpgradeBTn->button()->SetAction([&overlay] { overlay.UpgradePrice(); });
        overlay.QualityUpgradeBTn->button()->SetAction([&overlay] { overlay.UpgradeQuality(); });
        const int amounts[] = {1, 5, 10, 99};
        const char* labels[] = {"x1", "x5", "x10", "All"};
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject& amount = TextButton(scene, &panel, std::string("Multiplier") + labels[i],
                                            {-120.0f + 60.0f * static_cast<float>(i), -45}, {54, 20}, labels[i],
                                            "button button-small");
            amount.AddImage();
            amount.button()->SetAction([&overlay, value = amounts[i]] { overlay.SetLVLUpMultipler(value); });
            overlay.LVLUpMultiplier[i] = &amount;
        }
        overlay.TutorialXP = &Label(scene, &panel, "TutorialXP", {120, -45}, {100, 20}, "Spend points!", "hint");
        return panel;
    });
}

Template RespecPanelTemplate() {
    return Template("TaskRespecPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& panel = Box(scene, parent, "RespecPanel", {0, 0}, {350, 115}, "station-panel");
        auto& popup = panel.AddBehaviour<TaskRespecPopup>();
        Label(scene, &panel, "RespecTitle", {0, 30}, {300, 24}, "Take back every upgrade point?", "panel-label");
        GameObject& apply = TextButton(scene, &panel, "ApplyRespec", {-50, -20}, {120, 32}, "", "button button-gem");
        apply.button()->SetAction([&popup] { popup.ApplyRespec(); });
        popup.GemPriceText = apply.text();
        TextButton(scene, &panel, "Close", {80, -20}, {90, 32}, "Not now", "button")
            .button()
            ->SetAction([&popup] { popup.Close(); });
        return panel;
    });
}

} // namespace

Template TaskStationTemplate() { return Template("TaskGO", BuildStation); }
