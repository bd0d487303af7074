/*
 * Drives the frame and the life of scenes, objects and components. Activation leads through Wake
 * and Enliven to a queue of pending starts, and from there into per-phase lists of raw pointers
 * that RunPhase walks. Callbacks may enable, disable or destroy things at any point, so lists are
 * walked by index, removed entries become null, and compaction and ordinary destruction wait for
 * the end of the frame. Flags are set before the callback they belong to, which keeps nested calls
 * from repeating it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ListenerOwner.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"

namespace platform {

namespace {
Engine* currentEngine = nullptr;
}

// Engines nest: the newest is current and restores the one before it when it goes, so they must be
// destroyed in reverse order of creation.
Engine::Engine() : tweens_(std::make_unique<TweenManager>()), previous_(currentEngine) {
    currentEngine = this;
    activeScene_ = &CreateScene("Untitled");
    persistentScene_ = &CreateScene("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Tear scenes down with handles cleared first, so no callback sees a half-freed object.
    for (auto& scene : scenes_) {
        for (auto& root : scene->roots_) {
            TeardownCallbacks(*root);
        }
    }
    // These lists hold raw pointers into the scenes, so they are emptied before the scenes free
    // their components.
    pendingStarts_.clear();
    for (auto& list : phases_) list.clear();
    scenes_.clear();
    currentEngine = previous_;
}

Engine& Engine::current() {
    // Needs a living engine; callers that may run without one ask exists() first.
    return *currentEngine;
}
bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::AddSystem(EngineSystem& system) {
    // The system is not owned: it must outlive the engine's frames or be removed first. Systems
    // are called in the order they were added.
    systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

// ---- The frame ------------------------------------------------------------------------------

void Engine::Step(float realDeltaSeconds) {
    const float real = std::max(0.f, realDeltaSeconds);
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = real;
    clock_.unscaledTime += real;
    clock_.realtimeSinceStartup += real;
    // The cap comes before the scale: a 2 second stall at the default cap gives 1/3 second of game
    // time, or 2/3 at a timeScale of 2.
    clock_.deltaTime = std::min(real, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    for (EngineSystem* system : systems_) system->BeginFrame();
    // Components enabled since the last frame start here, ahead of the fixed steps.
    RunPendingStarts();
    RunFixedSteps();
    invokes_.Run(clock_.time);
    routines_.Run(clock_);
    // Delayed calls and routines may have enabled more components; starting them now lets them
    // take part in this frame's Update.
    RunPendingStarts();
    RunPhase(Component::kUpdate);
    for (EngineSystem* system : systems_) system->AfterUpdate();
    // Tweens advance between the two phases, so LateUpdate runs after them.
    tweens_->Tick(clock_);
    RunPhase(Component::kLate);
    // Teardown leaves null entries in the phase lists, so compaction comes after it.
    ProcessDestroys();
    CompactPhases();
    for (EngineSystem* system : systems_) system->EndFrame();
}

void Engine::StepFrames(int frames, float realDeltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
}

void Engine::StepSeconds(float seconds, float frameSeconds) {
    // The slack keeps rounding from adding a frame: a quotient of 10.00001 gives 10 frames, while
    // 10.5 still gives 11.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
    StepFrames(std::max(frames, 0), frameSeconds);
}

void Engine::RunFixedSteps() {
    // Time short of a full step is carried over: a 0.05 second frame with 0.02 second steps runs
    // two and keeps 0.01. At the defaults, a frame of 1/3 second hits the limit of 8 steps, and
    // the 0.17 left over is cut to 0.02.
    fixedAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    int steps = 0;
    // A little slack so that a frame of exactly one step is not lost to rounding.
    while (fixedAccumulator_ + 1e-6 >= step && steps < clock_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        RunPhase(Component::kFixed);
        // Systems step after the components' FixedUpdate, within the same fixed step.
        for (EngineSystem* system : systems_) system->FixedStep(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
        // A component enabled during this step starts before the next one.
        RunPendingStarts();
    }
    // After a stall, drop what the cap did not let through rather than spiral.
    if (steps == clock_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    // The slack in the loop test can leave the remainder just below zero.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::RunPendingStarts() {
    // Start may enable more components; those start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Teardown replaces entries with null instead of erasing them, so the indexes of this loop
        // stay valid.
        Component* component = pendingStarts_[i];
        if (!component) continue;
        // Cleared even when the start is skipped below, so that a component disabled in the
        // meantime can be queued again when it is next enabled.
        component->startPending_ = false;
        if (!component->live_ || component->started_ || component->destroyRequested()) continue;
        component->started_ = true;
        const ListenerOwner::Scope scope(component);
        component->Start();
        // Joining the phase lists only after Start is what keeps the updates from running ahead of
        // it. Start may also have disabled or destroyed the component, hence the second test.
        if (component->live_ && !component->destroyRequested()) Register(*component);
    }
    pendingStarts_.clear();
}

void Engine::RunPhase(Component::Phase phase) {
    std::vector<Component*>& list = phases_[phase];
    const size_t count = list.size();  // components registered during the phase wait a frame
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // Components disabled or marked earlier in this phase are passed over here.
        if (!component || !component->live_ || component->destroyRequested()) continue;
        const ListenerOwner::Scope scope(component);
        switch (phase) {
            case Component::kFixed:
                component->FixedUpdate();
                break;
            case Component::kUpdate:
                component->Update();
                break;
            case Component::kLate:
                component->LateUpdate();
                break;
            default:
                break;
        }
        // The empty default callback flags itself; such components leave the list for good.
        if ((component->unusedPhases_ & (1u << phase)) && list[i] == component) {
            // The entry is compared with the component because the callback may have disabled and
            // re-enabled it, which moves it to a new slot that must not be cleared through the old
            // index.
            list[i] = nullptr;
            component->phaseSlot_[phase] = -1;
            phasesDirty_ = true;
        }
    }
}

// Must not run while a phase is being walked, as it moves entries. From A, null, B it makes A, B
// and changes B's slot from 2 to 1.
void Engine::CompactPhases() {
    if (!phasesDirty_) return;
    phasesDirty_ = false;
    for (int phase = 0; phase < Component::kPhaseCount; ++phase) {
        std::vector<Component*>& list = phases_[phase];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->phaseSlot_[phase] = static_cast<int32_t>(i);
    }
}

// Safe to repeat: a phase where the component already has a slot is skipped, as is one whose
// callback turned out to be the empty default.
void Engine::Register(Component& component) {
    for (int phase = 0; phase < Component::kPhaseCount; ++phase) {
        if (component.unusedPhases_ & (1u << phase)) continue;
        if (component.phaseSlot_[phase] >= 0) continue;
        component.phaseSlot_[phase] = static_cast<int32_t>(phases_[phase].size());
        phases_[phase].push_back(&component);
    }
}

// The stored slot finds the entry without a search. It is set to null and not erased, so the slots
// of the other components stay right until CompactPhases.
void Engine::Unregister(Component& component) {
    for (int phase = 0; phase < Component::kPhaseCount; ++phase) {
        const int32_t slot = component.phaseSlot_[phase];
        if (slot < 0) continue;
        phases_[phase][slot] = nullptr;
        component.phaseSlot_[phase] = -1;
        phasesDirty_ = true;
    }
}

// ---- Lifecycle ------------------------------------------------------------------------------

void Engine::Wake(Component& component) {
    if (component.awoken_) return;
    // Set first, so that an activation change made inside Awake does not call it again.
    component.awoken_ = true;
    const ListenerOwner::Scope scope(&component);
    component.Awake();
}

void Engine::Enliven(Component& component) {
    if (component.live_ || !component.enabled_ || component.destroyRequested()) return;
    if (!component.gameObject().activeInHierarchy()) return;
    // Set before OnEnable so that a nested call returns early. If OnEnable disables the component,
    // Quiet clears the flag again and the check below sees it.
    component.live_ = true;
    {
        const ListenerOwner::Scope scope(&component);
        component.OnEnable();
    }
    if (!component.live_) return;  // disabled itself
    // Start runs once: a component that has had it goes straight back to the phase lists, others
    // queue. startPending_ prevents a second entry when one is switched off and on before the
    // queue runs.
    if (component.started_) {
        Register(component);
    } else if (!component.startPending_) {
        component.startPending_ = true;
        pendingStarts_.push_back(&component);
    }
}

// Undoes Enliven: leaves the phase lists and stops routines before OnDisable is called. Delayed
// calls are not cancelled here, unlike in the teardown.
void Engine::Quiet(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    Unregister(component);
    routines_.StopAll(component);
    const ListenerOwner::Scope scope(&component);
    component.OnDisable();
}

void Engine::OnAdded(Component& component) {
    GameObject& object = component.gameObject();
    // On an inactive object nothing happens yet; PropagateActive wakes the component when the
    // object is first activated.
    if (!object.activeInHierarchy()) return;
    Wake(component);
    Enliven(component);
}

void Engine::OnEnabledChanged(Component& component) {
    // Under an inactive object only the flag changes, and it is read at the next activation.
    if (!component.gameObject().activeInHierarchy()) return;
    if (component.enabled_) {
        Wake(component);
        Enliven(component);
    } else {
        Quiet(component);
    }
}

void Engine::OnHierarchyChanged(GameObject& object) {
    const bool parentActive = object.parent() ? object.parent()->activeInHierarchy() : true;
    PropagateActive(object, parentActive);
}

// Recomputes the effective state from the parent down. An object whose state does not change ends
// the descent, since its children already agree with it; inactive children of an activated parent
// stay inactive through their own activeSelf_.
void Engine::PropagateActive(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.held_ && !object.destroyRequested();
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    // Index loops: callbacks may add components or children.
    if (active) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            // Disabled components are woken too; only Enliven looks at their enabled flag.
            Wake(component);
            if (!object.activeInHierarchy_) return;  // deactivated from Awake
            Enliven(component);
        }
    } else {
        for (size_t i = 0; i < object.components_.size(); ++i) Quiet(*object.components_[i]);
    }
    // Passes on the object's present state instead of `active`, because a callback above may have
    // switched it again.
    for (size_t i = 0; i < object.children_.size(); ++i)
        PropagateActive(*object.children_[i], object.activeInHierarchy_);
}

// ---- Scenes and objects ---------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name) {
    // Each scene is allocated on its own, so references to it survive growth of the list.
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes_.back();
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == persistentScene_) return;
    while (!scene.roots_.empty()) DestroyImmediate(scene.roots_.back().get());
    // Cleared before the scene is freed; a new empty scene then takes its place, so objects
    // created without a scene still have somewhere to go.
    if (activeScene_ == &scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == &scene; });
    if (!activeScene_) activeScene_ = &CreateScene("Untitled");
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Only roots belong to a scene's list, so the whole tree containing the object moves. Its
    // active state is untouched and no callbacks run.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene_ == persistentScene_) return;
    Scene& from = *root->scene_;
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(),
                           [&](const auto& owned) { return owned.get() == root; });
    if (it == from.roots_.end()) return;
    persistentScene_->roots_.push_back(std::move(*it));
    from.roots_.erase(it);
    root->SetSceneRecursive(persistentScene_);
}

// The parent or the scene owns the new object; the caller gets a plain pointer. With a parent, the
// `scene` argument is ignored and the parent's scene is used.
GameObject* Engine::CreateObject(std::string name, GameObject* parent, Scene* scene, bool held) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    // Set before OnHierarchyChanged: a held object stays inactive, so components can be added and
    // filled in before Release lets their Awake run.
    object->held_ = held;
    if (parent) {
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        object->scene_ = scene ? scene : activeScene_;
        object->scene_->roots_.push_back(std::move(owned));
    }
    object->InstallTransform(std::make_unique<Transform>());
    OnHierarchyChanged(*object);
    return object;
}

void Engine::Release(GameObject& heldRoot) {
    if (!heldRoot.held_) return;
    heldRoot.held_ = false;
    OnHierarchyChanged(heldRoot);
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested()) return;
    // A delayed object is not marked yet and keeps running until its time comes. The delay is in
    // game time, so it does not advance while timeScale is 0.
    if (delay > 0) {
        pendingDestroys_.push_back({Ref<Object>(object), clock_.time + delay});
        return;
    }
    MarkForDestroy(*object);
    // A due time of -1 lies before the game clock, so the entry is handled at the next
    // ProcessDestroys.
    pendingDestroys_.push_back({Ref<Object>(object), -1});
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || component->destroyRequested()) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("A Transform cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    if (delay > 0) {
        pendingDestroys_.push_back({Ref<Object>(component), clock_.time + delay});
        return;
    }
    component->destroyRequested_ = true;
    pendingDestroys_.push_back({Ref<Object>(component), -1});
}

// Marks the whole subtree at once, which stops further phase calls for it in this frame, although
// the teardown comes later.
void Engine::MarkForDestroy(GameObject& object) {
    object.destroyRequested_ = true;
    for (auto& component : object.components_) component->destroyRequested_ = true;
    for (auto& child : object.children_) MarkForDestroy(*child);
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing due is left.
    bool any = true;
    while (any) {
        any = false;
        for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
            // Copied and erased before any callback runs, since callbacks may add entries and move
            // the list's storage. Stepping the index back makes the loop visit the entry that slid
            // into this place; at 0 it wraps around and the increment brings it back.
            PendingDestroy entry = pendingDestroys_[i];
            if (entry.dueTime > clock_.time) continue;
            pendingDestroys_.erase(pendingDestroys_.begin() + static_cast<long>(i));
            --i;
            Object* target = entry.target.get();
            // Already gone, for example destroyed together with its parent.
            if (!target) continue;
            any = true;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                MarkForDestroy(*object);
                DestroyImmediate(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                component->destroyRequested_ = true;
                TeardownComponent(*component);
            }
        }
    }
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    MarkForDestroy(*object);
    // Callbacks may change the list of siblings, so the object is looked up only after they have
    // run.
    TeardownCallbacks(*object);
    std::vector<std::unique_ptr<GameObject>>& owner =
        object->parent_ ? object->parent_->children_ : object->scene_->roots_;
    auto it =
        std::find_if(owner.begin(), owner.end(), [&](const auto& owned) { return owned.get() == object; });
    if (it == owner.end()) return;
    // Taken out of its owner's list first, so the list holds no entry for it while its destructor
    // runs.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner.erase(it);
    // Freed here; handles were emptied by the teardown.
}

// All components get OnDisable before the first OnDestroy, and the children follow their parent.
// Handles are released only after the callbacks of the object and its children, so OnDestroy can
// still reach other components of the object through theirs.
void Engine::TeardownCallbacks(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) Quiet(*object.components_[i]);
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // A component that was not woken gets no OnDestroy, and destroyed_ keeps a repeated
        // teardown from calling it twice.
        if (component.awoken_ && !component.destroyed_) {
            component.destroyed_ = true;
            const ListenerOwner::Scope scope(&component);
            component.OnDestroy();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) TeardownCallbacks(*object.children_[i]);
    for (auto& component : object.components_) {
        routines_.StopAll(*component);
        invokes_.CancelAll(*component);
        Unregister(*component);
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), component.get(),
                     static_cast<Component*>(nullptr));
        component->ReleaseHandles();
    }
    object.ReleaseHandles();
}

// The same sequence as TeardownCallbacks for a single component, leaving its object and the other
// components in place.
void Engine::OnRemoving(Component& component) {
    Quiet(component);
    if (component.awoken_ && !component.destroyed_) {
        component.destroyed_ = true;
        const ListenerOwner::Scope scope(&component);
        component.OnDestroy();
    }
    routines_.StopAll(component);
    invokes_.CancelAll(component);
    Unregister(component);
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &component, static_cast<Component*>(nullptr));
    component.ReleaseHandles();
}

void Engine::TeardownComponent(Component& component) {
    GameObject& object = component.gameObject();
    OnRemoving(component);
    // Erasing the owning pointer frees the component, so it must not be used after this.
    std::erase_if(object.components_, [&](const auto& owned) { return owned.get() == &component; });
}

}  // namespace platform
