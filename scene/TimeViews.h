#pragma once
// The time keeper's authored parts: the two managers that survive reloads, the loading overlay,
// and the popups of the offline return, the lost connection, new versions and the rating.
//
// Style classes used: loading-overlay, popup-backdrop, popup, popup-title, popup-body,
// popup-amount, popup-note, icon, bar, button, button-primary.

#include "frame/core/Template.h"

class Scene;

// Creates SaveMgr and NetworkMgr with their templates and addresses, the first thing of the
// scene. A reloaded scene finds the kept ones, so they are created only once per game.
void BuildTimeKeeping(Scene& scene);

// Popup templates the game manager opens.
Template OfflinePopupTemplate();
Template ConnectionErrorPopupTemplate();
Template RateMePopupTemplate();
