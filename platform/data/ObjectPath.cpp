/*
 * Resolves "A/B/C" by matching the first name against top objects and handing the rest to
 * GameObject::Find. Both lookups go on to the next top object of the same name when the first
 * lacks the rest of the path.
 */
#include "platform/data/ObjectPath.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {

struct SplitPath {
    std::string_view top;
    std::string_view rest;
};

// "/A/B/C" gives top "A" and rest "B/C"; "A" and "A/" give an empty rest, which means A itself.
// The views point into the caller's text.
SplitPath Split(std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

GameObject* Below(GameObject* top, std::string_view rest) {
    return rest.empty() ? top : top->Find(rest);
}

GameObject* FindInScene(const Scene& scene, const SplitPath& split) {
    for (const auto& root : scene.roots()) {
        if (root->name() != split.top || root->destroyRequested()) continue;
        if (GameObject* found = Below(root.get(), split.rest)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* ObjectPath::Find(std::string_view path) {
    const SplitPath split = Split(path);
    // Without an engine there are no scenes to search, and Engine::current() must not be reached.
    if (split.top.empty() || !Engine::exists()) return nullptr;
    Engine& engine = Engine::current();
    if (GameObject* found = FindInScene(engine.activeScene(), split)) return found;
    for (const auto& scene : engine.scenes()) {
        // These two have their own places in the order, first and last.
        if (scene.get() == &engine.activeScene() || scene.get() == &engine.persistentScene()) continue;
        if (GameObject* found = FindInScene(*scene, split)) return found;
    }
    return FindInScene(engine.persistentScene(), split);
}

GameObject* ObjectPath::FindAmong(std::span<GameObject* const> tops, std::string_view path) {
    const SplitPath split = Split(path);
    if (split.top.empty()) return nullptr;
    for (GameObject* top : tops) {
        if (top->name() != split.top || top->destroyRequested()) continue;
        if (GameObject* found = Below(top, split.rest)) return found;
    }
    return nullptr;
}

}  // namespace platform
