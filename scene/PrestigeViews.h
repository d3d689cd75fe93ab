#pragma once
// The prestige screen's authored views: the sell panel under the punch clock (the level bar and
// its "T/P LVLs" text, the requirement, the advice, the reward and the sell button), the red dot
// on the sell screen's button, the sale's confirmation popup and the overlay that covers the
// bakery until it is rebuilt.
//
// Style classes used: panel, panel-label, panel-value, panel-text, bar, fill, icon, button,
// button-gem, button-primary, notif-dot, popup-backdrop, popup, popup-title, popup-body,
// popup-amount, loading-overlay.

struct ShellLayout;
class GameMgr;
class Scene;

// Wires the shell's prestige fields. Call after the shell is built.
void BuildPrestigeViews(Scene& scene, const ShellLayout& layout, GameMgr& shell);
