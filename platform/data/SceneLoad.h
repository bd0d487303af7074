#pragma once
// One scene load spread over frames, for a window that must keep drawing: the file is parsed in
// one step, its root objects are built a few per step within a time budget, then every field is
// set and wired, then each preparer (ScenePreparer) gets the scene ready in steps of its own. The
// built objects stay held (no lifecycle calls, not drawn) until the scene manager switches to
// them; a load that fails or is dropped removes its scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/SceneReader.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
class ScenePreparer;

class SceneLoad {
public:
    enum class Status { Running, Ready, Failed };

    SceneLoad(Engine& engine, std::string name, std::vector<ScenePreparer*> preparers = {});
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    // One frame's share: steps until about `budgetSeconds` have passed (always at least one).
    Status Step(double budgetSeconds);
    Status status() const { return status_; }
    // 0 at the start, rising with each step, 1 once ready.
    float progress() const { return progress_; }
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }
    Scene& scene() { return *scene_; }
    // The held roots of a ready load; the scene is then the caller's.
    std::vector<GameObject*> TakeRoots();
    // A preparer that goes away while the load runs: the load goes on without it.
    void Forget(ScenePreparer& preparer);

private:
    enum class Phase { Parse, Build, Fields, Prepare };
    void StepOnce();
    void StepPreparer();
    void EndPreparers();
    void Fail(const std::string& why);

    Engine& engine_;
    std::string name_;
    Scene* scene_;
    std::unique_ptr<SceneReader::Builder> builder_;
    std::vector<GameObject*> roots_;  // taken from the builder once wired
    std::vector<ScenePreparer*> preparers_;
    size_t preparing_ = 0;  // the preparer at work
    Phase phase_ = Phase::Parse;
    Status status_ = Status::Running;
    float progress_ = 0;
    std::string error_;
    bool handedOver_ = false;
};

}  // namespace platform
