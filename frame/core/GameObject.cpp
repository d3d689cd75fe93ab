/*
 * Holds the state of one scene object and tells the scene when its view changes. Setters compare
 * before they write, so storing the same value again marks nothing; a real change sets a view bit,
 * and the first bit since the last clear reports the object to the scene. Activity is cached in
 * each object and pushed down the tree, whereas display layers and input groups are found by
 * walking up to the root at each question. Behaviours are shared with their object here, while the
 * scene is handed plain references to call them through.
 */
#include "frame/core/GameObject.h"

#include "frame/core/Behaviour.h"
#include "frame/core/Scene.h"

#include <algorithm>
#include <cassert>

GameObject::GameObject(Scene& scene, std::uint32_t id, std::string name, GameObject* parent)
    : scene_(scene), id_(id), name_(std::move(name)), parent_(parent) {
    // Only the parent's flag is read here. Scene::CreateObject enters the new object in the
    // parent's child list, so an object built any other way would miss later changes of activity.
    activeInHierarchy_ = parent_ == nullptr || parent_->activeInHierarchy_;
}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    if (name_ != name) {
        name_ = std::move(name);
        MarkChanged(VIEW_NAME);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    MarkChanged(VIEW_ACTIVE);
    RefreshActiveInHierarchy();
}

// Goes down only where the cached flag flips, since nothing below an unchanged object can get a
// different answer. A child that is itself switched off ends the walk when its parent comes on.
void GameObject::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    // StartPending passes over behaviours of inactive objects, so the scene must look again now.
    // Behaviours that have started are not started a second time.
    if (active && std::any_of(behaviours_.begin(), behaviours_.end(), [](const auto& b) { return !b->started(); })) {
        scene_.NoteStartable();
    }
    for (auto* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetLocalPosition(const Vec3& position) {
    if (!(localPosition_ == position)) {
        localPosition_ = position;
        MarkChanged(VIEW_TRANSFORM);
    }
}

void GameObject::SetLocalScale(const Vec3& scale) {
    if (!(localScale_ == scale)) {
        localScale_ = scale;
        MarkChanged(VIEW_TRANSFORM);
    }
}

void GameObject::SetScaleRateX(float perSecond) {
    if (scaleRateX_ != perSecond) {
        scaleRateX_ = perSecond;
        MarkChanged(VIEW_TRANSFORM);
    }
}

void GameObject::SetLocalEulerAngles(const Vec3& angles) {
    if (!(localEulerAngles_ == angles)) {
        localEulerAngles_ = angles;
        MarkChanged(VIEW_TRANSFORM);
    }
}

// Adds to each stored angle on its own and never wraps: 350 degrees turned by 20 is kept as 370.
void GameObject::Rotate(const Vec3& axis, float degrees) {
    Vec3 angles = localEulerAngles_;
    angles.x += axis.x * degrees;
    angles.y += axis.y * degrees;
    angles.z += axis.z * degrees;
    SetLocalEulerAngles(angles);
}

void GameObject::SetSize(const Vec2& size) {
    if (!(size_ == size)) {
        size_ = size;
        MarkChanged(VIEW_RECT);
    }
}

void GameObject::SetStyle(const std::string& style) {
    if (style_ != style) {
        style_ = style;
        MarkChanged(VIEW_STYLE);
    }
}

std::size_t GameObject::FindStyleClass(std::string_view name) const {
    // The classes are words parted by single spaces, as authored and as SetStyleClass keeps them.
    for (std::size_t at = style_.find(name); at != std::string::npos; at = style_.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        // Only whole words count. In "bar-on on" the search for "on" refuses position 4, which
        // follows a hyphen, and returns 7.
        if ((at == 0 || style_[at - 1] == ' ') && (end == style_.size() || style_[end] == ' ')) {
            return at;
        }
    }
    return std::string::npos;
}

void GameObject::SetStyleClass(std::string_view name, bool on) {
    assert(!name.empty() && name.find(' ') == std::string_view::npos && "SetStyleClass takes one class name");
    const std::size_t at = FindStyleClass(name);
    if ((at != std::string::npos) == on) {
        return;
    }
    if (on) {
        style_ += style_.empty() ? "" : " ";
        style_ += name;
    } else if (at > 0) {
        // Takes the space before the class along with it, so "a b c" without "b" becomes "a c".
        style_.erase(at - 1, name.size() + 1);
    } else {
        // The first class has no space before it, so the one after it goes instead; a lone class
        // has neither, hence the limit.
        style_.erase(0, std::min(name.size() + 1, style_.size()));
    }
    MarkChanged(VIEW_STYLE);
}

GameObject* GameObject::Child(std::string_view name) const {
    for (auto* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Each child's subtree is searched before the next sibling, so a deep match under the first child
// wins over a direct second child.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto* child : children_) {
        if (child->name_ == name) {
            return child;
        }
        if (auto* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::Attach(std::shared_ptr<Behaviour> behaviour, bool steps) {
    // Bound before it is registered, because the scene reaches the object through the behaviour.
    behaviour->Bind(*this);
    scene_.Register(*behaviour, steps);
    behaviours_.push_back(std::move(behaviour));
}

void GameObject::RemoveChild(const GameObject& child) { std::erase(children_, &child); }

namespace {
template <class T> T& AddComponent(std::unique_ptr<T>& slot, GameObject& owner, ViewProp prop) {
    if (!slot) {
        slot = std::make_unique<T>(owner);
        owner.MarkChanged(prop);
    }
    return *slot;
}
} // namespace

Text& GameObject::AddText() { return AddComponent(text_, *this, VIEW_TEXT); }
Image& GameObject::AddImage() { return AddComponent(image_, *this, VIEW_IMAGE); }
Button& GameObject::AddButton() { return AddComponent(button_, *this, VIEW_BUTTON); }
Slider& GameObject::AddSlider() { return AddComponent(slider_, *this, VIEW_SLIDER); }
DisplayLayer& GameObject::AddDisplayLayer() { return AddComponent(layer_, *this, VIEW_LAYER); }
InputGroup& GameObject::AddInputGroup() { return AddComponent(inputGroup_, *this, VIEW_INPUT_GROUP); }

Popup& GameObject::AddPopup() {
    if (!popup_) {
        // The slot is filled before the scene is told, because Unlink recognises popups by this
        // component. DeclarePopup may mark the object destroyed at once, yet the returned
        // reference stays valid until the flush.
        AddComponent(popup_, *this, VIEW_POPUP);
        scene_.DeclarePopup(*this);
    }
    return *popup_;
}

bool GameObject::Shown() const {
    // Both flags already cover the ancestors: activity is pushed down, and marking for destruction
    // reaches the whole subtree. Only layers need the walk up.
    if (!activeInHierarchy_ || destroyPending_) {
        return false;
    }
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->layer_ && !object->layer_->enabled()) {
            return false;
        }
    }
    return true;
}

bool GameObject::IsWithin(const GameObject& ancestor) const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

bool GameObject::AcceptsInput() const {
    if (!Shown()) {
        return false;
    }
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->inputGroup_ && !object->inputGroup_->interactable()) {
            return false;
        }
    }
    return true;
}

void GameObject::NoteFirstChange() { scene_.NoteChanged(*this); }
