/*
 * Builds objects in layers: Box creates the object and sets its place, size and style, and the
 * other makers call it or one another and add an image, text, button or behaviour to the result.
 * Each returns a reference to what it made, so callers can go on wiring it. OnPress and Priced
 * create nothing and change the button they are given.
 */
#include "scene/SceneKit.h"

#include "frame/view/Filler.h"
#include "frame/core/Scene.h"

#include <utility>

namespace kit {

GameObject& Box(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                const std::string& style) {
    GameObject& object = scene.CreateObject(name, parent);
    object.SetLocalPosition({position.x, position.y, 0});
    object.SetSize(size);
    object.SetStyle(style);
    return object;
}

GameObject& Picture(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                    const std::string& picture, const std::string& style) {
    GameObject& object = Box(scene, parent, name, position, size, style);
    object.AddImage().SetPicture(picture);
    return object;
}

GameObject& Label(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                  const std::string& text, const std::string& style) {
    GameObject& object = Box(scene, parent, name, position, size, style);
    object.AddText().SetText(text);
    return object;
}

GameObject& TextButton(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                       const std::string& text, const std::string& style) {
    GameObject& object = Label(scene, parent, name, position, size, text, style);
    object.AddButton();
    return object;
}

GameObject& OnPress(GameObject& button, Button::Action action) {
    button.AddButton().SetAction(std::move(action));
    return button;
}

// The price is a callable rather than a number, so a caller can pass a lambda that reads a cost
// which changes later.
GameObject& Priced(GameObject& button, PriceTag::Currency currency, PriceTag::Price price, PriceTag::Needs needs) {
    button.AddBehaviour<PriceTag>().Watch(currency, std::move(price), needs);
    return button;
}

Filler& Bar(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
            const Color& fillColor, const std::string& style) {
    GameObject& bar = Box(scene, parent, name, position, size, style);
    Filler& filler = bar.AddBehaviour<Filler>();
    GameObject& fill = Box(scene, &bar, "Fill", {0, 0}, size, "fill");
    fill.AddImage().SetColor(fillColor);
    // The fill has the bar's full size and is narrowed by its x scale, so 0 starts the bar empty;
    // at 0.5 a fill 200 wide would show 100.
    fill.SetLocalScale({0, 1, 1});
    filler.Fill = &fill;
    return filler;
}

// In a box of 330 by 300 the title is centred at y 150 - 30 = 120 and is 300 wide, 15 clear of
// each side.
PopupParts PopupFrame(Scene& scene, GameObject* parent, const std::string& name, Vec2 boxSize,
                      const std::string& title, Vec2 boxPosition) {
    GameObject& root = Box(scene, parent, name, {0, 0}, STAGE_SIZE, "popup-backdrop stretch-y");
    // Declared before anything is built on it, so that a second one of its kind builds nothing.
    root.AddPopup().Declare(title);
    GameObject& box = Box(scene, &root, "Box", boxPosition, boxSize, "popup");
    // Room for a title of two lines (a special bake names its recipe).
    Label(scene, &box, "Title", {0, boxSize.y / 2 - 30}, {boxSize.x - 30, 44}, title, "popup-title");
    return {root, box};
}

} // namespace kit
