#pragma once
// The player's input as the engine takes it: a press, a slider drag or Escape, by object id, from
// the page or from a test alike. While a popup is shown (Popup.h), the one drawn above the others
// is the top popup and input reaches only its subtree: every press and key behind it is refused.
// Escape presses the top popup's close button, where it has one.

#include <cstdint>

class GameObject;
class Scene;

class PopupLayer {
public:
    explicit PopupLayer(Scene& scene) : scene_(scene) {}

    // The shown popup drawn above every other shown popup (later in drawing order: a later root,
    // a later sibling, or a descendant), or none.
    GameObject* Top() const { return TopOf(scene_); }
    static GameObject* TopOf(const Scene& scene);
    // Whether input on that object gets past the top popup.
    bool Reaches(const GameObject& object) const;

    // Each returns whether the input was taken: the object is live, reachable and its control
    // accepted it.
    bool Press(std::uint32_t id);
    bool Slide(std::uint32_t id, float value);
    bool Escape();

private:
    GameObject* Target(std::uint32_t id) const;

    Scene& scene_;
};
