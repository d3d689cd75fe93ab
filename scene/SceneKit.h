#pragma once
// Small helpers for authoring views: each makes one object with its box, look and component.

#include "frame/view/Color.h"
#include "frame/core/GameObject.h"
#include "frame/core/Vec3.h"
#include "wallet/PriceTag.h"

#include <string>

class Filler;
class Scene;

namespace kit {

// The stage every screen and popup is laid out on: a phone's portrait screen in points. The web
// page scales it to the window (web/renderer.js mirrors it for that).
inline constexpr Vec2 STAGE_SIZE{375, 667};

// A plain box: position of its centre relative to the parent's centre (y up) and its size.
GameObject& Box(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                const std::string& style = "");
// A box with an image (a picture path, or empty for a plain coloured box).
GameObject& Picture(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                    const std::string& picture, const std::string& style = "");
// A box with a text.
GameObject& Label(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                  const std::string& text, const std::string& style = "");
// A pressable box with a text on it (the text is on the same object).
GameObject& TextButton(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                       const std::string& text, const std::string& style = "button");
// Gives a box a button with that action; returns the box. Actions capture their behaviour by
// reference: it sits in the same scene, so it outlives the button.
GameObject& OnPress(GameObject& button, Button::Action action);
// Marks a price button short of funds while the wallet holds less than `price` (wallet/PriceTag.h);
// returns the button.
GameObject& Priced(GameObject& button, PriceTag::Currency currency, PriceTag::Price price,
                   PriceTag::Needs needs = PriceTag::Needs::PRICE);
// A progress bar: the bar object carries the Filler; its child "Fill" is the fill image.
Filler& Bar(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
            const Color& fillColor, const std::string& style = "bar");

// A popup: a dimmed stage-sized root, declared a popup named by its title (frame/view/Popup.h),
// holding the box "Box" with the title "Title" along its top. The root is what the template
// returns; name the popup's close or cancel button with `root.popup()->SetCloseButton(&button)`.
struct PopupParts {
    GameObject& root;
    GameObject& box;
};
PopupParts PopupFrame(Scene& scene, GameObject* parent, const std::string& name, Vec2 boxSize,
                      const std::string& title, Vec2 boxPosition = {0, 0});

} // namespace kit
