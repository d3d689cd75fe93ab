#pragma once
// The single-instance access of the game's managers. A manager class gets it with one line:
//
//     class FinanceMgr : public SingleInstance<FinanceMgr, "FinanceManager"> { ... };
//
// Instance() returns the live instance of the current scene: the remembered one while it lives,
// else the first one found in the scene, else a new one on a new object of the given name. The
// slot holds only a weak handle, so a destroyed manager (with its scene) counts as absent and two
// games never see each other's managers.

#include "frame/core/Behaviour.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>

// A string literal usable as a template argument.
template <std::size_t N> struct FixedName {
    constexpr FixedName(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

template <class T, FixedName ObjectName> class SingleInstance : public Behaviour {
public:
    static T& Instance() {
        Scene* scene = Scene::Current();
        assert(scene && "Instance(): no scene is running; call managers from game code that a Game drives");
        if (T* live = Live(*scene)) {
            return *live;
        }
        if (T* found = scene->FindObjectOfType<T>()) {
            _Instance = found->weak_from_this();
            return *found;
        }
        T& created = scene->CreateObject(ObjectName.value).template AddBehaviour<T>();
        _Instance = created.weak_from_this();
        created.OnCreatedByAccessor();
        return created;
    }

    static constexpr const char* objectName() { return ObjectName.value; }

protected:
    // What a manager does when its accessor had to create it; nothing unless it says otherwise.
    void OnCreatedByAccessor() {}

private:
    static T* Live(const Scene& scene) {
        // Until the end of the step in which it is destroyed, an instance still answers.
        auto live = _Instance.lock();
        if (!live || &live->scene() != &scene) {
            return nullptr;
        }
        return static_cast<T*>(live.get());
    }

    static inline std::weak_ptr<Behaviour> _Instance;
};
