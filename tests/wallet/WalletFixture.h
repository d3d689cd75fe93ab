#pragma once
// A small game holding the wallet as the scene wires it, a top bar with its two balances, the gem
// shower and the store's exchange panel, on a fresh in-memory platform.

#include "app/Game.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "scene/SceneKit.h"
#include "scene/WalletViews.h"
#include "tests/support/TestPlatform.h"
#include "wallet/FinanceMgr.h"

#include <string>
#include <vector>

class WalletTest : public PlatformTest {
protected:
    static void BuildWalletScene(Scene& scene) {
        GameObject& bar = kit::Box(scene, nullptr, "TopBar", {0, 310}, {375, 48});
        Text* money = kit::Label(scene, &bar, "Money", {-90, 0}, {120, 40}, "").text();
        Text* gems = kit::Label(scene, &bar, "Gems", {90, 0}, {120, 40}, "").text();
        WireWallet(scene, money, gems);
        BuildGemShower(scene, nullptr);
        BuildGemExchange(scene, kit::Box(scene, nullptr, "StorePopup", {0, 0}, {375, 667}), {0, 0});
    }

    FinanceMgr& wallet() { return FinanceMgr::Instance(); }
    Scene& scene() { return game.scene(); }
    const std::vector<std::string>& played() const { return platform.audio.effects; }
    // Lets the one effects channel fall silent, so that the next sound can be heard.
    void Quieten() { game.RunFor(0.5); }

    // The open popup of that name, or none; a closed one counts as gone at once.
    GameObject* Popup(const std::string& name) { return scene().Find(name); }
    void Press(GameObject& root, const std::string& button) {
        GameObject* control = root.FindDescendant(button);
        ASSERT_NE(control, nullptr) << button;
        ASSERT_TRUE(game.Press(control->id())) << button;
    }

    ContentLibrary content;
    Game game{platform.services(), content, BuildWalletScene};
    SceneScope scope{game.scene()};
};
