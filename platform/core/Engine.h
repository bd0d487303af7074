#pragma once
// The engine: owns the scenes, the clock, the routine and delayed-call schedulers and the
// services, and runs the frame:
//   services' BeginFrame (input) -> Start calls -> fixed steps (FixedUpdate, then services'
//   FixedStep: physics) -> delayed calls and timed routines -> Start calls -> Update ->
//   services' AfterUpdate (tweens) -> LateUpdate -> destruction -> services' EndFrame (render).
// One engine is current at a time; everything runs on the thread that steps it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeQueue.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace platform {

class TweenManager;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame, `realDeltaSeconds` after the previous one.
    void Step(float realDeltaSeconds);
    void StepFrames(int frames, float realDeltaSeconds);
    // Advances by whole frames of `frameSeconds` until `seconds` of real time have passed.
    void StepSeconds(float seconds, float frameSeconds);

    // Asks the main loop to stop after the current frame (the game's quit button).
    void RequestQuit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeQueue& invokes() { return invokes_; }
    TweenManager& tweens() { return *tweens_; }

    // Services called by the frame, in the order added.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    // The first service of type T, or nullptr (the physics world, the renderer, ...).
    template <class T>
    T* GetSystem() const {
        for (EngineSystem* system : systems_)
            if (auto* typed = dynamic_cast<T*>(system)) return typed;
        return nullptr;
    }

    // Scenes
    Scene& CreateScene(std::string name);
    Scene& activeScene() { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // Destroys every object of the scene now and forgets it; the active scene must not be it.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    // The scene of objects that survive scene loads.
    Scene& persistentScene() { return *persistentScene_; }
    void DontDestroyOnLoad(GameObject& object);

    // Objects. A held object (and all below it) gets no lifecycle calls until released, so a
    // loader can build a whole tree and wire it before anything wakes.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr,
                             bool held = false);
    void Release(GameObject& heldRoot);
    // Destruction happens at the end of the frame, or `delay` game seconds later.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    // Now, with OnDisable and OnDestroy. Not for use while iterating the object's own lists.
    void DestroyImmediate(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Lifecycle plumbing used by GameObject and Component.
    void OnAdded(Component& component);
    void OnEnabledChanged(Component& component);
    void OnHierarchyChanged(GameObject& object);
    // A component about to leave its object without being destroyed (a replaced Transform).
    void OnRemoving(Component& component);

private:
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };

    void RunPendingStarts();
    void RunPhase(Component::Phase phase);
    void RunFixedSteps();
    void ProcessDestroys();
    void CompactPhases();

    void Wake(Component& component);
    void Enliven(Component& component);
    void Quiet(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    void PropagateActive(GameObject& object, bool parentActive);
    void MarkForDestroy(GameObject& object);
    void TeardownCallbacks(GameObject& object);
    void TeardownComponent(Component& component);

    Clock clock_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    InvokeQueue invokes_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<Component*> phases_[Component::kPhaseCount];
    bool phasesDirty_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

namespace detail {
template <class T>
void CollectOfType(const GameObject& object, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (component->destroyRequested()) continue;
        auto* typed = dynamic_cast<T*>(component.get());
        if (!typed || (!includeInactive && !component->isActiveAndEnabled())) continue;
        out.push_back(typed);
        if (firstOnly) return;
    }
    for (const auto& child : object.children()) {
        CollectOfType(*child, out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace detail

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& scene : scenes_)
        for (const auto& root : scene->roots()) detail::CollectOfType(*root, out, includeInactive, false);
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->roots()) {
            detail::CollectOfType(*root, found, includeInactive, true);
            if (!found.empty()) return found.front();
        }
    }
    return nullptr;
}

}  // namespace platform
