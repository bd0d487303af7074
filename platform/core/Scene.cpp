/*
 * Looks up root objects by name, and destroys scenes where GameObject is a complete type.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace platform {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->name() == name && !root->destroyRequested()) return root.get();
    return nullptr;
}

}  // namespace platform
