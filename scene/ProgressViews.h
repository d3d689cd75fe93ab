#pragma once
// The progress views: on the awards screen a scroll view of award rows, the award row template
// and the badge on the awards button; on the prestige screen the statistics panel.
//
// Style classes used: scroll, list-content, origin-top-left, pivot-top, award-row, award-name,
// award-text, award-reward, bar, bar-text, icon, button, button-claim, notif-dot, panel,
// panel-title, panel-label, panel-value.

struct ShellLayout;
class Scene;

// Creates the statistics manager on "StatsMgr" and wires it. The recipe book loads it once its
// stations exist, so this may come before or after the recipe book.
void BuildProgressViews(Scene& scene, const ShellLayout& shell);
