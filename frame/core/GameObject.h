#pragma once
// An object of the scene: a name, a tag, an active flag, a transform, a place in the tree, the
// behaviours that act on it and the view components that show it.
//
// Objects are created and destroyed only through their Scene. Destroying is deferred to the end of
// the current step, so a loop over objects never sees one vanish under it.

#include "frame/view/Button.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Image.h"
#include "frame/view/InputGroup.h"
#include "frame/view/Popup.h"
#include "frame/view/Slider.h"
#include "frame/view/Text.h"
#include "frame/core/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Behaviour;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::uint32_t id, std::string name, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return scene_; }
    std::uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Active flags: an object is active in the hierarchy when it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform, in the parent's local coordinates. Rotation is in degrees about each axis.
    const Vec3& localPosition() const { return localPosition_; }
    const Vec3& localScale() const { return localScale_; }
    const Vec3& localEulerAngles() const { return localEulerAngles_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalScale(const Vec3& scale);
    // The horizontal scale alone: a bar's fill, set at every step.
    void SetLocalScaleX(float x) {
        if (localScale_.x != x) {
            localScale_.x = x;
            MarkChanged(VIEW_TRANSFORM);
        }
    }
    void SetLocalEulerAngles(const Vec3& angles);
    // How fast the horizontal scale grows, per second of play (0: it holds still). The renderer
    // draws the growth between frames itself, so a steadily filling bar needs no frame to move.
    float scaleRateX() const { return scaleRateX_; }
    void SetScaleRateX(float perSecond);
    // Turns the object about an axis (x, y or z, given as a unit vector) by some degrees.
    void Rotate(const Vec3& axis, float degrees);

    // Layout for the renderer: the size of the object's box and a style class, both authored.
    const Vec2& size() const { return size_; }
    void SetSize(const Vec2& size);
    const std::string& style() const { return style_; }
    void SetStyle(const std::string& style);
    // Puts one class of the style on or takes it off, leaving the others as they are; the object
    // counts as changed only when the class comes or goes.
    void SetStyleClass(std::string_view name, bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // The direct child of that name, or none.
    GameObject* Child(std::string_view name) const;
    // The first object of that name below this one, depth first, or none.
    GameObject* FindDescendant(std::string_view name) const;
    // Names from the root down to this object, joined by "/".
    std::string Path() const;

    // Attaches a behaviour; its Start runs before its first update.
    template <class T, class... Args> T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        // A class that does not override FixedUpdate names the base's: such a behaviour is left
        // out of the fixed step, which then costs nothing for views that only draw.
        constexpr bool steps = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        Attach(std::move(behaviour), steps);
        return ref;
    }
    // The first attached behaviour of that class, or none.
    template <class T> T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // View components; each Add returns the existing one when there is one.
    Text& AddText();
    Image& AddImage();
    Button& AddButton();
    Slider& AddSlider();
    DisplayLayer& AddDisplayLayer();
    InputGroup& AddInputGroup();
    // Makes the object a popup of the popup layer (see Popup.h).
    Popup& AddPopup();
    Text* text() const { return text_.get(); }
    Image* image() const { return image_.get(); }
    Button* button() const { return button_.get(); }
    Slider* slider() const { return slider_.get(); }
    DisplayLayer* displayLayer() const { return layer_.get(); }
    InputGroup* inputGroup() const { return inputGroup_.get(); }
    Popup* popup() const { return popup_.get(); }

    // Whether the object is on the page: active, not being destroyed, every enclosing display layer
    // enabled.
    bool Shown() const;
    // Whether a press on this object's controls reaches them: shown and every enclosing input
    // group interactable (the popup layer has its own say, see PopupLayer.h).
    bool AcceptsInput() const;
    // Whether `ancestor` is this object or one above it.
    bool IsWithin(const GameObject& ancestor) const;

    bool destroyPending() const { return destroyPending_; }
    bool keptOnReload() const { return keptOnReload_; }

    // What of the view changed since the renderer last looked.
    std::uint32_t changedProps() const { return changedProps_; }
    // Bars mark their fill at every step: only the first mark since the renderer looked is noted.
    void MarkChanged(ViewProp prop) {
        if (changedProps_ == 0) {
            NoteFirstChange();
        }
        changedProps_ |= prop;
    }
    void ClearChanged() { changedProps_ = 0; }

private:
    friend class Scene;

    void NoteFirstChange();
    // Where the class of that name starts in the style, or npos.
    std::size_t FindStyleClass(std::string_view name) const;
    void Attach(std::shared_ptr<Behaviour> behaviour, bool steps);
    void AddChild(GameObject& child) { children_.push_back(&child); }
    void RemoveChild(const GameObject& child);
    void RefreshActiveInHierarchy();

    Scene& scene_;
    std::uint32_t id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    Vec3 localEulerAngles_;
    float scaleRateX_ = 0;
    Vec2 size_;
    std::string style_;
    GameObject* parent_;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    std::unique_ptr<Text> text_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Slider> slider_;
    std::unique_ptr<DisplayLayer> layer_;
    std::unique_ptr<InputGroup> inputGroup_;
    std::unique_ptr<Popup> popup_;
    bool destroyPending_ = false;
    bool keptOnReload_ = false;
    std::uint32_t changedProps_ = 0;
};
