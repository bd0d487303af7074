/*
 * Queues scene requests and carries out the switch at the end of a frame. A request only stores a
 * name; EndFrame takes it and either loads it on the spot with LoadNow or starts a SceneLoad,
 * which StepLoad then advances once per frame. Both routes finish in Activate, so the order of the
 * switch is the same however the scene was built. A failed read never reaches Activate, so the
 * running scene is untouched and the reason stays in lastError_.
 */
#include "platform/data/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoad.h"
#include "platform/data/SceneReader.h"

namespace platform {


SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

SceneManager::~SceneManager() {
    // Dropped here, not with the other members, so that the load's clean-up runs before this
    // system leaves the engine.
    load_.reset();
    engine_.RemoveSystem(*this);
}

SceneManager* SceneManager::current() {
    return Engine::exists() ? Engine::current().GetSystem<SceneManager>() : nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    SceneManager* manager = current();
    if (!manager) {
        Log::Error("Scene '" + name + "' cannot be loaded: the engine has no scene manager.");
        return;
    }
    manager->RequestLoad(name);
}

std::string SceneManager::ActiveSceneName() {
    return Engine::exists() ? Engine::current().activeScene().name() : std::string();
}

bool SceneManager::LoadNow(const std::string& name, std::string* error) {
    load_.reset();
    Scene& next = engine_.CreateScene(name);
    std::vector<GameObject*> roots;
    std::string problem;
    if (!SceneReader::ReadFile(name, next, roots, problem)) {
        // The scene had to exist before the read so that objects could be built into it; a failed
        // read must therefore take it away again.
        engine_.UnloadScene(next);
        Log::Error("Scene '" + name + "' was not loaded: " + problem);
        lastError_ = problem;
        if (error) *error = problem;
        return false;
    }
    lastError_.clear();
    Activate(next, roots);
    return true;
}

bool SceneManager::loading() const {
    return pending_.has_value() || load_ != nullptr;
}

float SceneManager::loadProgress() const {
    return load_ ? load_->progress() : 0.f;
}

void SceneManager::Activate(Scene& next, const std::vector<GameObject*>& roots) {
    std::vector<Scene*> old;
    // Collected first, so that no scene is unloaded while this loop walks the engine's list.
    for (const auto& scene : engine_.scenes())
        if (scene.get() != &next && scene.get() != &engine_.persistentScene()) old.push_back(scene.get());
    // Set before the unloading, so the active scene is not one that is about to go.
    engine_.SetActiveScene(next);
    for (Scene* scene : old) engine_.UnloadScene(*scene);
    for (GameObject* root : roots) engine_.Release(*root);
    // A copy, because a listener may add or remove listeners while the loop runs. One removed
    // during the round is still called in it.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) listener.call(next);
}

void SceneManager::AddPreparer(ScenePreparer& preparer) {
    if (std::find(preparers_.begin(), preparers_.end(), &preparer) == preparers_.end()) preparers_.push_back(&preparer);
}

void SceneManager::RemovePreparer(ScenePreparer& preparer) {
    // A running load works from its own copy of the list, so the preparer has to leave both.
    std::erase(preparers_, &preparer);
    if (load_) load_->Forget(preparer);
}

size_t SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    const size_t id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void SceneManager::RemoveSceneLoadedListener(size_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SceneManager::EndFrame() {
    if (pending_) {
        // The request is cleared before the load, so one made by a waking object or a listener
        // stays for the next frame.
        const std::string name = std::move(*pending_);
        pending_.reset();
        if (!stepped_) {
            LoadNow(name);
            return;
        }
        load_ = std::make_unique<SceneLoad>(engine_, name, preparers_);  // drops a load under way
    }
    if (load_) StepLoad();
}

void SceneManager::StepLoad() {
    if (load_->status() == SceneLoad::Status::Ready) {
        // Switched a frame after the build, so the switch's wake-up work has a frame to itself.
        std::unique_ptr<SceneLoad> load = std::move(load_);
        // load_ is already empty here: during the switch loading() no longer counts this load, and
        // a listener that calls LoadNow cannot destroy it in use.
        lastError_.clear();
        const std::vector<GameObject*> roots = load->TakeRoots();
        Activate(load->scene(), roots);
        return;
    }
    if (load_->Step(budget_) != SceneLoad::Status::Failed) return;
    lastError_ = load_->error();
    Log::Error("Scene '" + load_->name() + "' was not loaded: " + lastError_);
    load_.reset();
}

}  // namespace platform
