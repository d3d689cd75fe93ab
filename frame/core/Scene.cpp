/*
 * Owns the scene's objects and drives their behaviours through fixed steps, frame updates,
 * presenting and reloads. The map by id owns the objects; the other lists hold plain pointers, so
 * destroying follows one path: mark, call OnDestroy, unlink, then free. Step and frame passes
 * start what is waiting, call the running behaviours and flush destroyed objects at the end.
 * FixedStep and Update call every running behaviour on their list, while JumpSteps and LeanUpdate
 * cover the same time with fewer calls, relying on what behaviours say about being quiet or idle.
 */
#include "frame/core/Scene.h"

#include "frame/audio/AudioSource.h"

#include "frame/core/Behaviour.h"

#include <algorithm>
#include <cassert>
#include <utility>

thread_local Scene* Scene::current_ = nullptr;

Scene::Scene(const Services& services, const ContentLibrary& content) : services_(services), content_(content) {}

Scene::~Scene() {
    SceneScope scope(*this);
    // Roots are enough, since marking goes down the tree. Kept objects go too, and OnDestroy still
    // finds the scene's members in place.
    for (auto* object : order_) {
        if (object->parent() == nullptr && !object->destroyPending()) {
            MarkDestroyed(*object);
        }
    }
    FlushDestroyed();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    const std::uint32_t id = nextId_++;
    auto object = std::make_unique<GameObject>(*this, id, std::move(name), parent);
    // The object keeps its address when its ownership moves into the map, so the pointers in the
    // lists hold until it is erased.
    GameObject& ref = *object;
    objects_.emplace(id, std::move(object));
    order_.push_back(&ref);
    if (parent) {
        parent->AddChild(ref);
    }
    changes_.created.push_back(id);
    // A child built under an object already being destroyed goes with it.
    if (parent && parent->destroyPending()) {
        MarkDestroyed(ref);
    }
    return ref;
}

GameObject& Scene::Instantiate(const Template& from, GameObject* parent) {
    assert(from && "Instantiate: the template was never authored; wire it in the scene builder");
    return from.Instantiate(*this, parent);
}

void Scene::Destroy(GameObject& object) { MarkDestroyed(object); }

void Scene::Destroy(GameObject& object, float delaySeconds) {
    // The id is stored because the object may be gone by then, in which case the entry simply
    // lapses. Even with a delay of 0 the object stays until RunDelayedDestroys next runs.
    delayedDestroys_.push_back({object.id(), time_ + delaySeconds});
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    assert(object.parent() == nullptr && "DontDestroyOnLoad: only a root object can be kept");
    // Reload checks this on roots only, so the whole tree below a kept root stays as well.
    object.keptOnReload_ = true;
}

// One popup of a kind: a second one while the first is shown would stack the same question twice.
void Scene::DeclarePopup(GameObject& popup) {
    for (const GameObject* open : popups_) {
        if (open->name() == popup.name() && open->Shown()) {
            MarkDestroyed(popup);
            break;
        }
    }
    // A refused popup is listed too; Unlink takes it off again when it is flushed.
    popups_.push_back(&popup);
}

// An object already marked has its subtree marked, and CreateObject marks later additions, so
// stopping there misses nothing. The parent is listed before its children, the order
// DestroyPending reverses.
void Scene::MarkDestroyed(GameObject& object) {
    if (object.destroyPending_) {
        return;
    }
    object.destroyPending_ = true;
    pendingDestroy_.push_back(&object);
    for (auto* child : object.children()) {
        MarkDestroyed(*child);
    }
}

// Searches in order of creation, so the oldest match that is not being destroyed wins, whether or
// not it is active.
GameObject* Scene::Find(std::string_view name) const {
    for (auto* object : order_) {
        if (!object->destroyPending() && object->name() == name) {
            return object;
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto* object : order_) {
        if (!object->destroyPending() && object->tag() == tag) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto* object : order_) {
        if (!object->destroyPending() && object->tag() == tag) {
            found.push_back(object);
        }
    }
    return found;
}

GameObject* Scene::ObjectById(std::uint32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() || it->second->destroyPending() ? nullptr : it->second.get();
}

bool Scene::LiveBehaviour(const Behaviour& behaviour) const { return behaviour.alive(); }

void Scene::Register(Behaviour& behaviour, bool steps) {
    behaviours_.push_back(&behaviour);
    startCheck_ = true;
    unstarted_.push_back(&behaviour);
    if (steps) {
        stepping_.push_back(&behaviour);
    }
}

void Scene::StartPending() {
    // Cleared before the loop, so that a Start which activates an object already passed over can
    // raise it again for the next pass.
    startCheck_ = false;
    // Index loop: a Start may create objects, whose behaviours start in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        // Copied out, because Start may grow the list and move its storage. An entry is null once
        // Unlink has blanked it.
        Behaviour* behaviour = unstarted_[i];
        if (behaviour && !behaviour->started_ && behaviour->alive() &&
            behaviour->gameObject().activeInHierarchy()) {
            behaviour->started_ = true;
            frameWorkersDirty_ = true;
            behaviour->Start();
        }
    }
    // Only those of inactive objects wait on, so a step with nothing new to start costs little.
    std::erase_if(unstarted_, [](const Behaviour* behaviour) { return !behaviour || behaviour->started_; });
}

// Asked just before each call, so a behaviour whose object was hidden or destroyed earlier in the
// same pass is skipped.
bool Scene::Running(const Behaviour& behaviour) {
    const GameObject* owner = behaviour.owner_;
    return behaviour.started_ && owner && !owner->destroyPending() && owner->activeInHierarchy();
}

// Activity is not tested here because it can change without a rebuild; users of the list ask
// Running themselves.
void Scene::RefreshFrameWorkers() {
    if (!frameWorkersDirty_) {
        return;
    }
    frameWorkersDirty_ = false;
    frameWorkers_.clear();
    for (Behaviour* behaviour : behaviours_) {
        if (behaviour && behaviour->started_ && behaviour->alive() && !behaviour->noFrameWork_) {
            frameWorkers_.push_back(behaviour);
        }
    }
}

template <class Call> void Scene::ForEachRunning(const std::vector<Behaviour*>& list, Call call) {
    // Behaviours attached during the pass wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour && Running(*behaviour)) {
            call(*behaviour);
        }
    }
}

// Each behaviour is asked with the smallest answer so far as its limit. With limit 10 and answers
// 10, 4 and 4, the result is 4 and the second behaviour is named. Only a strictly smaller answer
// takes over, so nobody is named when all reach the limit.
template <class Ask> int Scene::FewestSteps(int limit, Ask ask, const Behaviour** fewest) const {
    int steps = limit;
    const Behaviour* first = nullptr;
    for (std::size_t i = 0; i < stepping_.size() && steps > 0; ++i) {
        if (Stepping(stepping_[i])) {
            if (const int answer = ask(*stepping_[i], steps); answer < steps) {
                steps = answer;
                first = stepping_[i];
            }
        }
    }
    if (fewest) {
        *fewest = first;
    }
    return steps;
}

void Scene::FixedStep() {
    SceneScope scope(*this);
    ++fixedSteps_;
    if (startCheck_) {
        StartPending();
    }
    midStep_ = true;
    ForEachRunning(stepping_, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    midStep_ = false;
    FlushDestroyed();
}

void Scene::Update(float deltaSeconds) {
    SceneScope scope(*this);
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
    StartPending();
    ForEachRunning(behaviours_, [](Behaviour& behaviour) { behaviour.Update(); });
    scheduler_.Run(time_);
    RunDelayedDestroys();
    FlushDestroyed();
    // Waits for the end of the frame, so a behaviour that asked for the reload during its Update
    // is not freed while that call is still running.
    if (reloadRequested_) {
        Reload();
    }
}

bool Scene::Stepping(const Behaviour* behaviour) { return behaviour && Running(*behaviour); }

// Plays one step in which behaviours with work run FixedUpdate and the quiet ones skip it. Each is
// asked at its own turn, after those before it have acted, so the order of effects stays that of
// FixedStep.
void Scene::MixedStep(const Behaviour* due) {
    ++fixedSteps_;
    midStep_ = true;
    // Behaviours attached during the pass wait for the next one, as in FixedStep.
    const std::size_t count = stepping_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = stepping_[i];
        if (!Stepping(behaviour)) {
            continue;
        }
        // The due behaviour is already known to have work and is not asked. When due is null,
        // everyone is asked.
        if (behaviour != due && behaviour->QuietSteps(1) > 0) {
            behaviour->SkipSteps(1);
        } else {
            behaviour->FixedUpdate();
        }
    }
    midStep_ = false;
    FlushDestroyed();
}

// Alternates quiet stretches, skipped in one go, with single mixed steps. For 10 steps where the
// first work comes after 4, it skips 4, plays 1 and goes round again with 5 left. The outcome
// equals plain stepping only if SkipSteps(n) leaves a behaviour as n FixedUpdate calls would.
void Scene::JumpSteps(int count) {
    SceneScope scope(*this);
    while (count > 0) {
        if (startCheck_) {
            StartPending();
        }
        // Destroys pending from outside the step are flushed after one step, as stepping does.
        const Behaviour* cutShort = nullptr;
        const int quiet = pendingDestroy_.empty()
                              ? FewestSteps(count, [](const Behaviour& b, int n) { return b.QuietSteps(n); }, &cutShort)
                              : 0;
        if (quiet > 0) {
            fixedSteps_ += static_cast<std::uint64_t>(quiet);
            // This walks the live list, so SkipSteps must not attach a stepping behaviour: growing
            // the list would invalidate the loop.
            for (Behaviour* behaviour : stepping_) {
                if (Stepping(behaviour)) {
                    behaviour->SkipSteps(quiet);
                }
            }
            count -= quiet;
        }
        // Whoever cut the stretch short has work in the step after it: no need to ask again,
        // unless something came up to start first.
        if (count > 0 && !startCheck_) {
            MixedStep(cutShort);
            --count;
        }
    }
}

void Scene::LeanUpdate(float deltaSeconds) {
    SceneScope scope(*this);
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
    if (startCheck_) {
        StartPending();
    }
    // Rebuilt after the start-up pass, so behaviours started just now get their Update in this
    // frame.
    RefreshFrameWorkers();
    // Behaviours started during the pass wait for the next frame, as in Update.
    for (Behaviour* behaviour : frameWorkers_) {
        if (!behaviour->drawOnlyFrames_ && Running(*behaviour)) {
            behaviour->Update();
            // Known idle now: the next list leaves it out.
            frameWorkersDirty_ = frameWorkersDirty_ || behaviour->noFrameWork_;
        }
    }
    if (scheduler_.NextDue() <= time_) {
        scheduler_.Run(time_);
    }
    if (!delayedDestroys_.empty()) {
        RunDelayedDestroys();
    }
    FlushDestroyed();
    if (reloadRequested_) {
        Reload();
    }
}

// Uses the same conditions as StartPending. The two must agree, or the page could wake for nothing
// or sleep past a Start.
bool Scene::StartWaiting() const {
    return std::any_of(unstarted_.begin(), unstarted_.end(), [](const Behaviour* behaviour) {
        return behaviour && !behaviour->started_ && behaviour->alive() && behaviour->gameObject().activeInHierarchy();
    });
}

// Says how many steps may pass before a frame is needed. A waiting start, a pending destroy or a
// running behaviour that needs frames gives 0; otherwise the smallest answer of the stepping
// behaviours counts, up to the limit. Timed work is not included: NextDue reports that.
int Scene::StepsBeforeShown(int limit) {
    // An object shown and hidden again after the frame's start-up pass leaves the flag set with
    // nothing to start: that alone is no reason to wake the page.
    if (startCheck_ && !StartWaiting()) {
        startCheck_ = false;
    }
    if (startCheck_ || !pendingDestroy_.empty()) {
        return 0;
    }
    SceneScope scope(*this);
    RefreshFrameWorkers();
    for (const Behaviour* behaviour : frameWorkers_) {
        if (Running(*behaviour) && behaviour->NeedsFrames()) {
            return 0;
        }
    }
    return FewestSteps(limit, [](const Behaviour& b, int n) { return b.StepsBeforeShown(n); });
}

double Scene::NextDue() const {
    double due = scheduler_.NextDue();
    for (const auto& entry : delayedDestroys_) {
        due = std::min(due, entry.at);
    }
    return due;
}

void Scene::BroadcastFocus(bool focused) {
    SceneScope scope(*this);
    // A behaviour that has not started does not count as running and would miss the news.
    StartPending();
    ForEachRunning(behaviours_, [focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
    FlushDestroyed();
}

void Scene::RunDelayedDestroys() {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& entry) {
        // An entry due exactly now is taken. If an object is listed twice, the second entry finds
        // nothing, because the first has already marked it.
        if (entry.at > time_) {
            return false;
        }
        due.push_back(entry);
        return true;
    });
    for (const auto& entry : due) {
        if (auto* object = ObjectById(entry.id)) {
            Destroy(*object);
        }
    }
}

void Scene::DestroyPending() {
    // OnDestroy may destroy more objects; keep flushing until nothing is left.
    while (!pendingDestroy_.empty()) {
        // Unlink does not touch the frame workers, so their list must be rebuilt before its
        // pointers are used again.
        frameWorkersDirty_ = true;
        std::vector<GameObject*> batch;
        // Swapped out, so OnDestroy can add to the pending list without disturbing the loops over
        // this batch.
        batch.swap(pendingDestroy_);
        // Marked parent first, so reversed order calls children before parents.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            for (const auto& behaviour : (*it)->behaviours()) {
                scheduler_.DropOwner(behaviour.get());
                behaviour->OnDestroy();
            }
        }
        // Unlink every object while all of them still exist, then free them.
        for (GameObject* object : batch) {
            // Unlink asks the parent whether it is going too, so the parent must still be in
            // memory.
            Unlink(*object);
        }
        for (GameObject* object : batch) {
            objects_.erase(object->id());
        }
    }
    // Unlink only blanks entries; they are squeezed out here once per list instead of shifting the
    // rest for each behaviour.
    for (auto* list : {&behaviours_, &stepping_, &unstarted_, &presenting_}) {
        std::erase(*list, nullptr);
    }
}

void Scene::Unlink(GameObject& object) {
    for (const auto& behaviour : object.behaviours()) {
        for (auto* list : {&behaviours_, &stepping_, &unstarted_, &presenting_}) {
            std::replace(list->begin(), list->end(), behaviour.get(), static_cast<Behaviour*>(nullptr));
        }
    }
    if (auto* parent = object.parent(); parent && !parent->destroyPending()) {
        parent->RemoveChild(object);
    }
    std::erase(order_, &object);
    if (object.popup()) {
        std::erase(popups_, &object);
    }
    // The first mark is what puts an object on the changed list, so one without marks need not be
    // searched for.
    if (object.changedProps() != 0) {
        std::erase(changes_.changed, &object);
    }
    // An id, because the object itself is about to be freed. One created and destroyed between two
    // clears appears in both lists.
    changes_.destroyed.push_back(object.id());
}

void Scene::Load() {
    assert(builder_ && "Scene::Load: set the scene builder first");
    SceneScope scope(*this);
    ++loadCount_;
    builder_(*this);
}

void Scene::Reload() {
    // Lowered first, so a request made during this reload leads to another one later instead of
    // being lost.
    reloadRequested_ = false;
    for (auto* object : order_) {
        if (object->parent() == nullptr && !object->keptOnReload() && !object->destroyPending()) {
            MarkDestroyed(*object);
        }
    }
    FlushDestroyed();
    effects_.reset();
    // Runs after the old objects are gone and before the new ones are built. It is taken out
    // before the call, so it runs once and may store a successor.
    if (auto betweenScenes = std::exchange(betweenScenes_, {})) {
        betweenScenes();
    }
    Load();
}

AudioSource& Scene::effects() {
    if (!effects_) {
        effects_ = std::make_unique<AudioSource>(*this, AudioSource::Kind::Effects);
    }
    return *effects_;
}

void Scene::RequestPresent(Behaviour& behaviour) {
    // However often a behaviour asks before its turn, it is queued once.
    if (!behaviour.presentRequested_) {
        behaviour.presentRequested_ = true;
        presenting_.push_back(&behaviour);
    }
}

void Scene::PresentPending() {
    SceneScope scope(*this);
    // Index loop: a Present may ask again for another behaviour.
    for (std::size_t i = 0; i < presenting_.size(); ++i) {
        if (Behaviour* behaviour = presenting_[i]) {
            // Lowered before the call, so a request made during Present is queued again and served
            // in this same pass. A Present that asked for itself every time would keep the loop
            // going.
            behaviour->presentRequested_ = false;
            behaviour->Present();
        }
    }
    presenting_.clear();
}

void Scene::ClearChanges() {
    // Bits and list must be cleared together: an object whose bits stayed set would not be noted
    // at its next change.
    for (GameObject* object : changes_.changed) {
        object->ClearChanged();
    }
    // Emptied in place: every frame notes about as many changes as the last, so the lists keep
    // their room rather than growing it again from nothing.
    changes_.created.clear();
    changes_.changed.clear();
    changes_.destroyed.clear();
}
