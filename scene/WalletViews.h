#pragma once
// The wallet's authored views: the manager with its popup templates and sounds, the layer the gem
// shower falls on, and the gem exchange panel of the store popup.
//
// Style classes used: popup-backdrop, popup, popup-title, popup-body, popup-amount, icon, button,
// button-primary, panel, exchange, exchange-text, gem-shower, shower-gem.

#include "frame/core/Vec3.h"

class FinanceMgr;
class GameObject;
class Scene;
class Store;
class StoreSellAnim;
class Text;

// Creates the wallet manager's object, with its two popup templates and four sounds. The top-bar
// balance texts belong to the top bar; either may be null where a scene has none. The wallet is
// not loaded here: the recipe book calls Load() first thing.
FinanceMgr& WireWallet(Scene& scene, Text* hudMoneyTxt, Text* hudGemTxt);

// The stage-sized layer that shower gems fall on, under `parent` (on the stage when null); give
// the shower to the game manager, which starts it after the store was sold.
StoreSellAnim& BuildGemShower(Scene& scene, GameObject* parent);

// The "gems for coins" panel, 320 x 96, centred at `position` in `parent`; its button runs the
// exchange.
Store& BuildGemExchange(Scene& scene, GameObject& parent, Vec2 position);
