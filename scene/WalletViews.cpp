/*
 * Assembles the visible parts of the wallet and the FinanceMgr object they belong to. The two
 * popups and the falling gem become templates, built only on demand, while WireWallet,
 * BuildGemShower and BuildGemExchange create their objects at once and return the behaviour for
 * the caller to connect further. Button presses reach the behaviours through OnPress, so a
 * behaviour has to exist before its buttons are wired.
 */
#include "scene/WalletViews.h"

#include "frame/core/Scene.h"
#include "scene/SceneKit.h"
#include "wallet/FinanceMgr.h"
#include "wallet/GemConfirm.h"
#include "wallet/OutOfGemsPopup.h"
#include "wallet/Store.h"
#include "wallet/StoreSellAnim.h"

#include <string>
#include <utility>

namespace {

// The box reaches 150 to each side and 110 up and down from its centre. Two buttons 120 wide at x
// -68 and 68 span -128 to -8 and 8 to 128; at y -66 they end at -88, inside the lower edge.
constexpr Vec2 PopupBox{300, 220};
constexpr Vec2 PopupButton{120, 44};
// Shared by the confirmation popup, the shower and the exchange panel, so all three show the same
// gem.
const std::string GemPicture = "art/ui/gem.svg";

// Actions capture their behaviour by reference: it sits in the same subtree, so it goes with the button.
void OnPress(GameObject& button, Button::Action action) { button.button()->SetAction(std::move(action)); }

GameObject& BuildGemConfirm(Scene& scene, GameObject* parent) {
    auto [root, box] = kit::PopupFrame(scene, parent, "GemConfirm", PopupBox, "Spend gems?");
    GemConfirm& popup = root.AddBehaviour<GemConfirm>();
    kit::Picture(scene, &box, "GemIcon", {-50, 14}, {40, 40}, GemPicture, "icon");
    // The amount differs with each purchase, so the text starts empty and the popup keeps a
    // pointer to it.
    popup.ConfirmAmountText =
        kit::Label(scene, &box, "ConfirmAmountText", {20, 14}, {100, 40}, "", "popup-amount").text();
    OnPress(kit::TextButton(scene, &box, "ConfirmButton", {-68, -66}, PopupButton, "Confirm", "button button-primary"),
            [&popup] { popup.Confirm(); });
    GameObject& cancel = kit::TextButton(scene, &box, "CancelButton", {68, -66}, PopupButton, "Cancel");
    OnPress(cancel, [&popup] { popup.Cancel(); });
    // Cancel is the close button, so closing through it counts as a refusal and never as consent
    // to spend.
    root.popup()->SetCloseButton(&cancel);
    return root;
}

GameObject& BuildOutOfGems(Scene& scene, GameObject* parent) {
    auto [root, box] = kit::PopupFrame(scene, parent, "OutOfGemsPopup", PopupBox, "Not enough gems");
    OutOfGemsPopup& popup = root.AddBehaviour<OutOfGemsPopup>();
    kit::Label(scene, &box, "Body", {0, 14}, {260, 60}, "Earn more from awards, gifts and display cases.",
               "popup-body");
    GameObject& close = kit::TextButton(scene, &box, "CloseButton", {0, -66}, PopupButton, "OK", "button button-primary");
    OnPress(close, [&popup] { popup.Close(); });
    // The only button serves both as the answer and as the close button.
    root.popup()->SetCloseButton(&close);
    return root;
}

// A bare picture without a behaviour of its own; whatever instantiates it has to move it.
GameObject& BuildShowerGem(Scene& scene, GameObject* parent) {
    return kit::Picture(scene, parent, "Gem", {0, 0}, {48, 48}, GemPicture, "shower-gem");
}

// Short, distinct clips; the effects channel skips a sound while another still plays.
SoundClip Clip(const char* name) { return {name, 0.3f}; }

} // namespace

FinanceMgr& WireWallet(Scene& scene, Text* hudMoneyTxt, Text* hudGemTxt) {
    FinanceMgr& wallet = scene.CreateObject(FinanceMgr::objectName()).AddBehaviour<FinanceMgr>();
    wallet.GainSoundCoins = Clip("coins_gain");
    wallet.LoseSoundCoins = Clip("coins_spend");
    wallet.GainSoundGems = Clip("gems_gain");
    wallet.LoseSoundGems = Clip("gems_spend");
    wallet.ConfirmGO = Template("GemConfirm", BuildGemConfirm);
    wallet.OutOfGemsGO = Template("OutOfGemsPopup", BuildOutOfGems);
    wallet.HUDMoneyTxt = hudMoneyTxt;
    wallet.HUDGemTxt = hudGemTxt;
    return wallet;
}

StoreSellAnim& BuildGemShower(Scene& scene, GameObject* parent) {
    GameObject& layer = kit::Box(scene, parent, "StoreSellAnim", {0, 0}, kit::STAGE_SIZE, "gem-shower stretch-y");
    StoreSellAnim& shower = layer.AddBehaviour<StoreSellAnim>();
    shower.GemGO = Template("Gem", BuildShowerGem);
    // The layer both carries the shower and is given to it as the parent, so the gems stay within
    // the layer's subtree.
    shower.ParentGO = &layer;
    return shower;
}

Store& BuildGemExchange(Scene& scene, GameObject& parent, Vec2 position) {
    GameObject& panel = kit::Box(scene, &parent, "GemExchange", position, {290, 96}, "panel exchange");
    Store& store = panel.AddBehaviour<Store>();
    kit::Picture(scene, &panel, "GemIcon", {-118, 16}, {32, 32}, GemPicture, "icon");
    // The offer is put together from the store's own constants, so the text follows a change of
    // price or reward. It is composed once, when the panel is built.
    const std::string offer = FinanceMgr::GetCurrencyString(Store::GemPrice) + " gems → " +
                              FinanceMgr::GetCurrencyString(Store::CoinReward) + " coins";
    kit::Label(scene, &panel, "ExchangeText", {18, 16}, {230, 32}, offer, "exchange-text");
    OnPress(kit::TextButton(scene, &panel, "ExchangeButton", {0, -24}, {160, 40}, "Exchange", "button button-primary"),
            [&store] { store.ConvertGemsToCoins(); });
    return store;
}
