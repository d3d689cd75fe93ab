#pragma once
// A reference to a scene object that may destroy itself: it finds the object again by id in the
// current scene, and finds nothing once the object is gone (ids are never reused).

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

#include <cstddef>
#include <cstdint>

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object) : id_(object ? object->id() : 0) {}

    GameObject* get() const {
        const Scene* scene = Scene::Current();
        return id_ != 0 && scene ? scene->ObjectById(id_) : nullptr;
    }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Null once the object is gone, as a reset reference is.
    friend bool operator==(const ObjectRef& ref, std::nullptr_t) { return !ref; }
    void reset() { id_ = 0; }

private:
    std::uint32_t id_ = 0;
};
