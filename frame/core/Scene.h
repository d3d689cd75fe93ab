#pragma once
// The loaded scene: owns every object, runs the per-step and per-frame calls, finds objects,
// builds templates, hands out authored records, and reloads itself keeping marked objects.
//
// Index:
//   objects     CreateObject, Instantiate, Destroy, DontDestroyOnLoad
//   finding     Find, FindWithTag, FindObjectOfType, ObjectById
//   loop        FixedStep, Update (see Behaviour.h for the call order); JumpSteps, LeanUpdate;
//               StepsBeforeShown, NextDue
//   reload      SetBuilder, Load, RequestReload
//   views       what changed for the renderer since it last looked; the declared popups

#include "frame/core/ContentLibrary.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scheduler.h"
#include "frame/services/Services.h"
#include "frame/core/Template.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Behaviour;

struct ViewChanges {
    std::vector<std::uint32_t> created;
    // The live objects whose view changed, in the order of their first change: an object that is
    // destroyed leaves the list, so it is read without finding each by its id.
    std::vector<GameObject*> changed;
    std::vector<std::uint32_t> destroyed;
};

class AudioSource;

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene(const Services& services, const ContentLibrary& content);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const Services& services() const { return services_; }

    // objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& from, GameObject* parent = nullptr);
    // Destroys the object and its subtree at the end of the current step or frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    // The root object (and its subtree) survives reloads.
    void DontDestroyOnLoad(GameObject& object);

    // finding: live objects only, in creation order
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    GameObject* ObjectById(std::uint32_t id) const;
    template <class T> T* FindObjectOfType() const {
        for (auto* behaviour : behaviours_) {
            if (auto* found = dynamic_cast<T*>(behaviour); found && LiveBehaviour(*behaviour)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (auto* behaviour : behaviours_) {
            if (auto* typed = dynamic_cast<T*>(behaviour); typed && LiveBehaviour(*behaviour)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    template <class T> const std::vector<T>& LoadAll(const std::string& folder) const {
        return content_.LoadAll<T>(folder);
    }

    // loop
    void FixedStep();
    void Update(float deltaSeconds);
    // Runs by a run that nobody watches (the simulator): the outcome of `count` FixedSteps, with
    // the stretches that every behaviour calls quiet passed at once (Behaviour::QuietSteps).
    void JumpSteps(int count);
    // The outcome of Update but for what only a watching page reads, walking only the behaviours
    // that have per-frame work beyond that and leaving the scheduler and the delayed destroys
    // alone while nothing of theirs is due.
    void LeanUpdate(float deltaSeconds);
    // For the page that sleeps between the changes it must draw: how many of the next `limit`
    // steps show none (Behaviour::StepsBeforeShown); 0 while something waits to start or to be
    // destroyed, or a behaviour needs its frames.
    int StepsBeforeShown(int limit);
    // The scene time of the earliest routine, timed call or delayed destroy; infinity when none.
    double NextDue() const;
    // Tells every running behaviour that the app gained or lost focus.
    void BroadcastFocus(bool focused);
    // Fixed steps run (or jumped) since the scene came up, the one running now included: work
    // can tell whether it ran in the latest one.
    std::uint64_t fixedStepCount() const { return fixedSteps_; }
    // Seconds of frame time since the scene came up (routines and timed calls run on it).
    double time() const { return time_; }
    // True while a fixed step runs its behaviours (false between steps).
    bool midStep() const { return midStep_; }
    // False for a run that nobody watches (the simulator): what only a viewer reads, such as a
    // bar's percent, need not be drawn.
    void SetWatched(bool watched) { watched_ = watched; }
    bool watched() const { return watched_; }
    float deltaTime() const { return deltaTime_; }
    Scheduler& scheduler() { return scheduler_; }
    // The one sound-effect channel every part of the game plays on; a build of the scene starts
    // it anew.
    AudioSource& effects();
    // State that every component of a kind shares within this scene (and no other scene sees),
    // made on first use and kept across builds of the scene.
    template <class T> T& Shared() {
        std::shared_ptr<void>& slot = shared_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    // reload
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    // Builds the scene for the first time.
    void Load();
    // At the end of this frame everything not kept is destroyed and the scene is built anew.
    // `betweenScenes` runs after the old objects are gone (their OnDestroy included) and before
    // the new ones are built: what it does to the store, no old object can undo.
    void RequestReload(std::function<void()> betweenScenes = {}) {
        reloadRequested_ = true;
        betweenScenes_ = std::move(betweenScenes);
    }
    int loadCount() const { return loadCount_; }

    // views
    // A behaviour whose drawn state changed asks for one Present call before the views are next
    // read; costly drawing (formatting a text) then runs once a frame, not at every step.
    void RequestPresent(Behaviour& behaviour);
    // Runs the requested Present calls, in the order they were asked; the game calls it after a
    // frame's updates and before the views are read.
    void PresentPending();
    const ViewChanges& changes() const { return changes_; }
    void ClearChanges();
    std::size_t objectCount() const { return objects_.size(); }
    // Every live object that declared itself a popup, shown or not, in declaration order.
    const std::vector<GameObject*>& popups() const { return popups_; }
    // Every live object in creation order, as a tool that looks over the whole scene walks it.
    const std::vector<GameObject*>& objects() const { return order_; }

    // The scene that game code running now belongs to; managers' accessors look here.
    static Scene* Current() { return current_; }

private:
    friend class GameObject;
    friend class SceneScope;

    void Register(Behaviour& behaviour, bool steps);
    // An object with a behaviour that never started came into the active hierarchy.
    void NoteStartable() { startCheck_ = true; }
    void NoteChanged(GameObject& object) { changes_.changed.push_back(&object); }
    void DeclarePopup(GameObject& popup);
    bool LiveBehaviour(const Behaviour& behaviour) const;
    void StartPending();
    // A behaviour that StartPending would start now.
    bool StartWaiting() const;
    static bool Running(const Behaviour& behaviour);
    static bool Stepping(const Behaviour* behaviour);
    // The started behaviours with per-frame work, in attach order.
    void RefreshFrameWorkers();
    // One step of the jump: every behaviour that is not quiet right now runs its FixedUpdate, the
    // others pass the step. `due`, the behaviour that cut the stretch before it short, is known to
    // have work in it and runs its FixedUpdate unasked (stepping is never wrong).
    void MixedStep(const Behaviour* due);
    template <class Call> void ForEachRunning(const std::vector<Behaviour*>& list, Call call);
    // The fewest of up to `limit` coming steps that every stepping behaviour answers `ask` with;
    // `fewest`, when given, is set to the first behaviour that answered that few (null if none
    // answered below limit).
    template <class Ask> int FewestSteps(int limit, Ask ask, const Behaviour** fewest = nullptr) const;
    void MarkDestroyed(GameObject& object);
    // Every step ends here: with nothing destroyed the lists hold no gaps to close, and the check
    // stays in line.
    void FlushDestroyed() {
        if (!pendingDestroy_.empty()) {
            DestroyPending();
        }
    }
    void DestroyPending();
    void Unlink(GameObject& object);
    void RunDelayedDestroys();
    void Reload();

    const Services& services_;
    const ContentLibrary& content_;
    std::unordered_map<std::uint32_t, std::unique_ptr<GameObject>> objects_;
    // Creation order, for finding; entries of destroyed objects are removed at the flush.
    std::vector<GameObject*> order_;
    std::vector<Behaviour*> behaviours_;
    // The behaviours that override FixedUpdate, and those not started yet, each in attach order.
    std::vector<Behaviour*> stepping_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> frameWorkers_;
    bool frameWorkersDirty_ = true;
    std::vector<Behaviour*> presenting_;
    // Something may be waiting to start: StartPending has work.
    bool startCheck_ = true;
    bool midStep_ = false;
    bool watched_ = true;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<GameObject*> popups_;
    struct DelayedDestroy {
        std::uint32_t id;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    Scheduler scheduler_;
    std::unique_ptr<AudioSource> effects_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    ViewChanges changes_;
    Builder builder_;
    std::function<void()> betweenScenes_;
    std::uint32_t nextId_ = 1;
    std::uint64_t fixedSteps_ = 0;
    double time_ = 0;
    float deltaTime_ = 0;
    bool reloadRequested_ = false;
    int loadCount_ = 0;

    static thread_local Scene* current_;
};

// Makes a scene current for the game code run while it lives; scopes nest.
class SceneScope {
public:
    explicit SceneScope(Scene& scene) : previous_(Scene::current_) { Scene::current_ = &scene; }
    ~SceneScope() { Scene::current_ = previous_; }
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;

private:
    Scene* previous_;
};
