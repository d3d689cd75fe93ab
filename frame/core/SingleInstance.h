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
            Remember(*found);
            return *found;
        }
        T& created = scene->CreateObject(ObjectName.value).template AddBehaviour<T>();
        Remember(created);
        created.OnCreatedByAccessor();
        return created;
    }

    static constexpr const char* objectName() { return ObjectName.value; }

protected:
    // What a manager does when its accessor had to create it; nothing unless it says otherwise.
    void OnCreatedByAccessor() {}

private:
    static void Remember(T& instance) {
        _Instance = instance.weak_from_this();
        _Remembered = &instance;
    }

    static T* Live(const Scene& scene) {
        // Until the end of the step in which it is destroyed, an instance still answers. Asked
        // at every bake: the handle is only tested, never locked, as nothing frees it meanwhile.
        if (_Instance.expired() || &_Remembered->scene() != &scene) {
            return nullptr;
        }
        return _Remembered;
    }

    static inline std::weak_ptr<Behaviour> _Instance;
    static inline T* _Remembered = nullptr;
};
