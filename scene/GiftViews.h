#pragma once
// The gift views: the one gift layer above the popups that every gift box opens on (the hourly
// gift's, the recipe gift boxes' and the boost wheel's), the gift box template, the hourly gift's
// panel on the pantry screen and the red dot on the pantry button.

struct ShellLayout;
class Scene;

// Wires the inventory manager's hourly gift and the recipe book's gift layer and gift box. Call
// after the inventory views are built.
void BuildGiftViews(Scene& scene, const ShellLayout& shell);
