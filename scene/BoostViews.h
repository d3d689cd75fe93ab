#pragma once
// The coffee machine's authored views on the pantry screen: the machine panel with its upgrade and
// coffee-for-all buttons, the boost wheel panel (ready, waiting, and the cover shown before the
// store was first sold), the coffee purchase popup and the boost wheel popup.

struct ShellLayout;
class Scene;

// Creates the coffee machine on "BoosterMgr" and wires it. Call after the inventory views, whose
// red dot the wheel panel shows.
void BuildBoostViews(Scene& scene, const ShellLayout& shell);
