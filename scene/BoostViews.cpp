/*
 * Builds the coffee machine's part of the pantry screen and connects it to a new BoosterMgr. The
 * two panels are built at once, and the manager receives pointers to the texts, bar and boxes it
 * has to update. The two popups are handed over as templates, whose builders make the popup under
 * the parent they are given. Button actions capture the manager or the popup's behaviour by
 * reference, so those objects have to exist before their buttons and outlive them.
 */
#include "scene/BoostViews.h"

#include "boosts/BoostSpinWheel.h"
#include "boosts/BoosterMgr.h"
#include "boosts/buyBoostPopup.h"
#include "frame/core/Scene.h"
#include "frame/view/Filler.h"
#include "scene/PantryColumn.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace kit;

constexpr Color SPIN_FILL{0.55f, 0.35f, 0.85f, 1};
// The wheel's centre in its popup box, its size, and how far from the centre the slot pictures and
// the pointer sit.
constexpr Vec2 WHEEL_CENTRE{0, 20};
constexpr float WHEEL_SIZE = 240;
// A 40-wide slot picture centred here reaches 102 from the centre along its radius, inside the
// wheel's rim at 120.
constexpr float SLOT_RADIUS = 82;
// Just outside the rim at 120; the pointer picture is 34 long, so its inner end reaches 111 and
// overlaps the wheel's edge.
constexpr float POINTER_RADIUS = 128;
// A slot wins while its centre is within half a slot of this turn, clockwise from the top.
constexpr float POINTER_DEGREES = 9.5f;

// Where a point `radius` from the wheel's centre and `degrees` clockwise from its top lies.
Vec2 OnWheel(float radius, float degrees) {
    // Sine gives x and cosine gives y because the angle starts at the top and runs clockwise: 0
    // degrees is (0, radius) and 90 degrees is (radius, 0).
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::sin(radians), radius * std::cos(radians)};
}

// ---- popups ----

Template BuyBoostTemplate() {
    return Template("buyBoostPopup", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, box] = PopupFrame(scene, parent, "buyBoostPopup", {300, 240}, "");
        buyBoostPopup& popup = root.AddBehaviour<buyBoostPopup>();
        // The frame is made with an empty title, and its Title child is passed on for the popup to
        // fill in.
        popup.BoosterItemTitle = box.Child("Title")->text();
        Picture(scene, &box, "CoffeePicture", {0, 40}, {56, 56}, "art/ui/coffee.svg", "icon");
        Label(scene, &box, "Body", {0, -8}, {260, 36}, "A coffee makes it bake faster for a while.", "popup-note");
        GameObject& buy = OnPress(TextButton(scene, &box, "BuyButton", {-68, -74}, {120, 40}, "", "button button-buy"),
                                  [&popup] { popup.Buy(); });
        // The button's own caption serves as the price text, which is why it is created empty.
        popup.BoostPriceCoins = buy.text();
        // The price is given as a function, so it is read from the manager when asked for and a
        // later change of CoinCost is picked up. The balance rule is passed explicitly here, while
        // the gem upgrade button leaves it at its default.
        kit::Priced(buy, PriceTag::Currency::COINS, [] { return BoosterMgr::Instance().CoinCost; },
                    PriceTag::Needs::MORE_THAN_PRICE);
        Picture(scene, &buy, "CoinIcon", {-44, 0}, {18, 18}, "art/ui/coin.svg", "icon");
        root.popup()->SetCloseButton(&OnPress(TextButton(scene, &box, "CloseButton", {68, -74}, {120, 40}, "Not now"),
                                               [&popup] { popup.Close(); }));
        return root;
    });
}

void BuildWheelSlots(Scene& scene, GameObject& wheel, BoostSpinWheel& spinner) {
    for (int i = 0; i < BoostSpinWheel::SLOTS; ++i) {
        // Slots are 45 degrees apart, so eight of them make a full turn. Slot 2 is at 90 degrees,
        // which puts it at (82, 0).
        const float degrees = 45.0f * static_cast<float>(i);
        // Slots are children of the wheel, so they turn along with it.
        GameObject& slot = Picture(scene, &wheel, "Slot" + std::to_string(i), OnWheel(SLOT_RADIUS, degrees), {40, 40},
                                   "", "wheel-slot");
        // Each picture stands upright in its own sector.
        slot.SetLocalEulerAngles({0, 0, -degrees});
        // The index ties the picture to its place: icon i sits 45 * i degrees clockwise from the
        // top. The pictures start without art.
        spinner.icons[static_cast<std::size_t>(i)] = slot.image();
    }
}

Template SpinWheelTemplate() {
    return Template("BoostSpinWheel", [](Scene& scene, GameObject* parent) -> GameObject& {
        auto [root, box] = PopupFrame(scene, parent, "BoostSpinWheel", {340, 470}, "Boost Wheel");
        BoostSpinWheel& spinner = root.AddBehaviour<BoostSpinWheel>();
        Label(scene, &box, "Hint", {0, 180}, {300, 20}, "Spin for a free coffee boost", "popup-note");
        // The row waits behind the wheel and slides down into view when a spin ends.
        GameObject& row = Box(scene, &box, "BottomButtons", {0, -40}, {300, 44});
        OnPress(TextButton(scene, &row, "ApplyButton", {-75, 0}, {140, 40}, "Claim", "button button-primary"),
                [&spinner] { spinner.Apply(); });
        OnPress(TextButton(scene, &row, "RespinButton", {75, 0}, {140, 40}, "Spin again"),
                [&spinner] { spinner.ReSpin(); });
        spinner.BottomButtons = &row;
        // Has to be created after the row, because later children are drawn over earlier ones.
        GameObject& wheel = Picture(scene, &box, "spinwheel", WHEEL_CENTRE, {WHEEL_SIZE, WHEEL_SIZE},
                                    "art/ui/boost_wheel.svg", "spin-wheel");
        spinner.spinwheel = &wheel;
        BuildWheelSlots(scene, wheel, spinner);
        // The tip offset is about (21.1, 126.2); adding the wheel's centre places the pointer at
        // about (21.1, 146.2) in the box.
        const Vec2 tip = OnWheel(POINTER_RADIUS, POINTER_DEGREES);
        // The pointer belongs to the box and not to the wheel, so it stays put while the wheel
        // turns. Its rotation matches its offset from the top, which keeps it aimed at the centre.
        Picture(scene, &box, "Pointer", {WHEEL_CENTRE.x + tip.x, WHEEL_CENTRE.y + tip.y}, {28, 34},
                "art/ui/wheel_pointer.svg", "icon")
            .SetLocalEulerAngles({0, 0, -POINTER_DEGREES});
        // Also a child of the box, created after the wheel so that it lies over the hub and does
        // not turn.
        OnPress(TextButton(scene, &box, "SpinButton", WHEEL_CENTRE, {58, 58}, "SPIN", "button wheel-hub"),
                [&spinner] { spinner.Spin(); });
        spinner.Opening = SoundClip{"wheel_spin", 0.6f};
        spinner.Show = SoundClip{"wheel_win", 0.7f};
        return root;
    });
}

// ---- the pantry screen ----

void BuildMachinePanel(Scene& scene, GameObject& column, BoosterMgr& machine) {
    GameObject& panel = Box(scene, &column, "CoffeeMachine", pantry::Centre(pantry::COFFEE_MACHINE),
                            pantry::Size(pantry::COFFEE_MACHINE), "panel");
    Picture(scene, &panel, "MachinePicture", {-130, 20}, {60, 60}, "art/ui/coffee_machine.svg", "icon");
    // The title and the two value texts start empty; the manager fills them through these
    // pointers.
    machine.BoostMachineTitle =
        Label(scene, &panel, "BoostMachineTitle", {30, 50}, {240, 30}, "", "panel-title").text();
    Label(scene, &panel, "SpeedLabel", {-20, 18}, {120, 22}, "Boost speed:", "panel-label");
    machine.BoostSpeedTxt = Label(scene, &panel, "BoostSpeedTxt", {80, 18}, {70, 22}, "", "panel-value").text();
    Label(scene, &panel, "LengthLabel", {-20, -4}, {120, 22}, "Boost length:", "panel-label");
    machine.BoostLengthTxt = Label(scene, &panel, "BoostLengthTxt", {80, -4}, {70, 22}, "", "panel-value").text();
    GameObject& upgrade =
        OnPress(TextButton(scene, &panel, "UpgradeBoost", {-80, -46}, {150, 36}, "", "button button-gem"),
                [&machine] { machine.UpgradeBoost(); });
    machine.UpgradeGemCost = upgrade.text();
    // The price is worked out from BoostLVL at each call, so it follows the level after an upgrade
    // without rewiring.
    kit::Priced(upgrade, PriceTag::Currency::GEMS,
                [&machine] { return static_cast<double>(BoosterMgr::UpgradePrice(machine.BoostLVL)); });
    Picture(scene, &upgrade, "GemIcon", {-55, 0}, {20, 20}, "art/ui/gem.svg", "icon");
    OnPress(TextButton(scene, &panel, "BoostAllButton", {85, -46}, {140, 36}, "Coffee for all", "button button-buy"),
            [&machine] { machine.ClickedBoostAll(); });
}

void BuildWheelPanel(Scene& scene, GameObject& column, BoosterMgr& machine) {
    GameObject& panel = Box(scene, &column, "BoostWheelPanel", pantry::Centre(pantry::BOOST_WHEEL),
                            pantry::Size(pantry::BOOST_WHEEL), "panel");
    Picture(scene, &panel, "WheelPicture", {-120, -5}, {80, 80}, "art/ui/boost_wheel.svg", "icon");
    Label(scene, &panel, "WheelTitle", {40, 62}, {240, 30}, "Boost Wheel", "panel-title");

    // This box and the waiting box below have the same position and size, so one at a time should
    // be active.
    GameObject& ready = Box(scene, &panel, "SpinReadyScreen", {40, -12}, {220, 110});
    Label(scene, &ready, "ReadyText", {0, 28}, {220, 22}, "A free boost is ready!", "panel-text");
    OnPress(
        TextButton(scene, &ready, "SpinReadyButton", {0, -22}, {170, 40}, "Spin the wheel", "button button-primary"),
        [&machine] { machine.SetupAndShow(); });
    machine.SpinReadyScreen = &ready;

    GameObject& waiting = Box(scene, &panel, "SpinWaitingScreen", {40, -12}, {220, 110});
    Label(scene, &waiting, "WaitingText", {0, 32}, {220, 22}, "Next free spin in", "panel-label");
    machine.spinTime = Label(scene, &waiting, "spinTime", {0, 6}, {160, 26}, "", "panel-value").text();
    machine.SpinFiller = &kit::Bar(scene, &waiting, "SpinFiller", {0, -26}, {180, 12}, SPIN_FILL);
    machine.SpinWaitingScreen = &waiting;
    // The panel starts on the ready box, and the manager holds both pointers to switch between
    // them.
    waiting.SetActive(false);

    // Drawn last, so that it covers the whole panel.
    GameObject& cover = Box(scene, &panel, "SellStoreFirst", {0, 0}, pantry::Size(pantry::BOOST_WHEEL), "panel-cover");
    Label(scene, &cover, "SellStoreFirstText", {0, 0}, {280, 60}, "Sell the store once to unlock the boost wheel",
          "panel-cover-text");
    // The cover is left active here, so the wheel stays hidden until it is switched off through
    // this pointer.
    machine.SellStoreFirst = &cover;
}

} // namespace

void BuildBoostViews(Scene& scene, const ShellLayout& shell) {
    GameObject& screen = *shell.screens[1];
    Label(scene, &screen, "PantryTitle", {0, 250}, {300, 36}, "Pantry", "screen-title");
    // Created before the panels, since their buttons and pointers are wired to this instance.
    BoosterMgr& machine = scene.CreateObject(BoosterMgr::objectName()).AddBehaviour<BoosterMgr>();
    machine.PopupLayer = shell.popupLayer;
    machine.BoostBuyPopup = BuyBoostTemplate();
    machine.BoostSpinWheelGO = SpinWheelTemplate();
    // Both panels go into pantryPanels, the group that the event views register as StaticPanels,
    // so they move down with the gift shop when an event needs room.
    BuildMachinePanel(scene, *shell.pantryPanels, machine);
    BuildWheelPanel(scene, *shell.pantryPanels, machine);
}
