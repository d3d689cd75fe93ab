#pragma once

#include "frame/view/ViewProp.h"

class GameObject;

// Plain view data on an object: the logic sets it, the renderer reads it. Every change is reported
// to the object so that the renderer only touches what changed.
class ViewComponent {
public:
    explicit ViewComponent(GameObject& owner) : owner_(owner) {}
    ViewComponent(const ViewComponent&) = delete;
    ViewComponent& operator=(const ViewComponent&) = delete;

    GameObject& gameObject() const { return owner_; }

protected:
    void Changed(ViewProp prop);

    template <class T> void Assign(T& field, const T& value, ViewProp prop) {
        if (!(field == value)) {
            field = value;
            Changed(prop);
        }
    }

private:
    GameObject& owner_;
};
