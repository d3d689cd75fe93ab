#pragma once
// The inventory's authored views: on the display-case screen a scroll view holding the three
// display cases, the legend with the sell multipliers and the tray grid; the tray purchase popup,
// the special-bake popup, the two display-case popups and the badge on the display-case button.

struct ShellLayout;
class Scene;

// Creates the inventory manager on "InventoryMgr" and wires it, and the recipe book's special-bake
// popup fields. Call after the recipe book is built, so that the book starts first and loads the
// inventory once its stations exist.
void BuildInventoryViews(Scene& scene, const ShellLayout& shell);
