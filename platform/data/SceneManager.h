#pragma once
// Scenes by name, as gameplay code loads them: assets/scenes/NAME.json. LoadScene takes effect at
// the end of the frame (after the frame's destructions): the new scene is read and wired whole,
// then every other scene except the survivors (Engine::DontDestroyOnLoad) is unloaded, the new
// scene becomes active, its objects wake, and the scene-loaded listeners run. A scene that cannot
// be read is reported and the current one stays.
// With stepped loads (the window's), a requested scene is instead built over the following frames
// (SceneLoad) while the current scene runs on and shows its loading screen; the switch happens at
// the end of the frame after the build is done.
//
// One per engine, declared after it: `Engine engine; SceneManager scenes(engine);`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
class SceneLoad;
class ScenePreparer;

class SceneManager final : public EngineSystem {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the current engine, or nullptr.
    static SceneManager* current();
    // Asks the current engine's manager to load `name` at the end of this frame.
    static void LoadScene(const std::string& name);
    // The active scene's name ("" without an engine).
    static std::string ActiveSceneName();

    void RequestLoad(std::string name) { pending_ = std::move(name); }
    bool loadPending() const { return pending_.has_value(); }
    // Loads at once (start-up, the console between frames). False, with the reason logged and in
    // `error`, when the scene cannot be read; the current scene then stays. Drops a stepped load.
    bool LoadNow(const std::string& name, std::string* error = nullptr);

    // Requested loads are spread over frames, each frame building for about `budgetSeconds` (at
    // least one step); off, each load happens at the end of its frame. The default leaves room in a
    // frame for the current scene's own work.
    static constexpr double kStepBudgetSeconds = 0.008;
    void SetSteppedLoads(bool stepped, double budgetSeconds = kStepBudgetSeconds) {
        stepped_ = stepped;
        budget_ = budgetSeconds;
    }
    bool steppedLoads() const { return stepped_; }
    // Stepped loads end with these, in the order added, before the switch (a window's renderer
    // warms up the new scene's programs and textures). The preparer must outlive its membership.
    void AddPreparer(ScenePreparer& preparer);
    void RemovePreparer(ScenePreparer& preparer);
    // A load is requested or under way.
    bool loading() const;
    // The share of the current load done, 0 to 1 (0 without one).
    float loadProgress() const;
    // The reason the last load failed, "" after one that succeeded.
    const std::string& lastError() const { return lastError_; }

    // Called with the new scene after its objects woke.
    size_t AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(size_t id);

    void EndFrame() override;

private:
    struct Listener {
        size_t id;
        std::function<void(Scene&)> call;
    };
    void Activate(Scene& next, const std::vector<GameObject*>& roots);
    void StepLoad();

    Engine& engine_;
    std::optional<std::string> pending_;
    std::unique_ptr<SceneLoad> load_;
    std::vector<ScenePreparer*> preparers_;
    bool stepped_ = false;
    double budget_ = kStepBudgetSeconds;
    std::string lastError_;
    std::vector<Listener> listeners_;
    size_t nextListenerId_ = 1;
};

}  // namespace platform
