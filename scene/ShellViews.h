#pragma once
// The shell's authored views: the stage, the top bar, the strip of five screens, the screen
// buttons, the popup layer, the store and settings popups and the punch clock panel.

class GameMgr;
class GameObject;
class Scene;
class Text;

struct ShellLayout {
    GameObject* canvas;
    // The five screens in strip order: recipes, inventory, display cases, awards, prestige.
    GameObject* screens[5];
    // The pantry's scrolling column and, inside it, the panels an event moves down to make room for
    // its own panel at the column's top.
    GameObject* pantryColumn;
    GameObject* pantryPanels;
    GameObject* dropLayer;
    GameObject* popupLayer;
    Text* coinsText;
    Text* gemsText;
};

// Builds the stage and its fixed parts; the game manager is created on "GameManager" and wired.
ShellLayout BuildShell(Scene& scene);
