#pragma once
// The single-instance access of the game's managers. A manager class gets it with one line:
//
//     class FinanceMgr : public SingleInstance<FinanceMgr, "FinanceManager"> { ... };
//
// Instance() returns the live instance of the current scene: the remembered one while it lives,
// else the first one found in the scene, else a new one on a new object of the given name. The
// slot is a weak handle of its own: it owns nothing, and the instance it names empties it as it is
// freed, so a destroyed manager (with its scene) counts as absent and two games never see each
// other's managers.

#include "frame/core/Behaviour.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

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
    SingleInstance() = default;
    ~SingleInstance() override {
        if (_Instance == this) {
            _Instance = nullptr;
        }
    }

    // What a manager does when its accessor had to create it; nothing unless it says otherwise.
    void OnCreatedByAccessor() {}

private:
    static void Remember(T& instance) { _Instance = &instance; }

    static T* Live(const Scene& scene) {
        // Until the end of the step in which it is destroyed, an instance is still in memory and
        // answers. Asked at every bake, so it costs a load and a compare.
        if (_Instance == nullptr || &_Instance->gameObject().scene() != &scene) {
            return nullptr;
        }
        return static_cast<T*>(_Instance);
    }

    // The instance last returned, kept as its base: the destructor above compares against it
    // after the manager's own part is gone.
    static inline SingleInstance* _Instance = nullptr;
};
