/*
 * Maintains the tree of game objects. An object is owned by its parent's child list or, without a
 * parent, by its scene's root list, and parent_ points back up without owning. Moving or
 * reordering therefore means passing the owning pointer between or within those lists. Creation,
 * activation, reparenting and component changes are passed on to the current engine, so one must
 * exist before they are used.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::current().CreateObject(std::move(name), parent);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " is out of range 0-31 on " + name_);
        return;
    }
    layer_ = layer;
}

// Changes only this object's own flag; setting the same value again returns early and the engine
// hears nothing.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::current().OnHierarchyChanged(*this);
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0) return;
    // The index is the final position: in A B C D, moving A to 2 first leaves B C D, then inserts
    // to give B C A D. Out-of-range values go to the nearest end.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    std::unique_ptr<GameObject> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // returns this object.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            // The first match wins with no backtracking: if two children share a name, only the
            // first one's subtree is searched. Inactive children are found too.
            if (child->name_ == part && !child->destroyRequested()) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also counts the object itself, so this rejects self-parenting as well as a cycle.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent " + name_ + " under its own descendant " + parent->name_);
        return;
    }
    // The world pose must be read before the move, because afterwards it would be worked out from
    // the new parent.
    const Vector3 worldPosition = transform_->position();
    const Quaternion worldRotation = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& owned) { return owned.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    if (parent) {
        parent->children_.push_back(std::move(self));
        SetSceneRecursive(parent->scene_);
    } else {
        // A detached object stays in its current scene, so the subtree's scene pointers need no
        // update.
        scene_->roots_.push_back(std::move(self));
    }
    parent_ = parent;
    transform_->MarkDirty();

    if (worldPositionStays) {
        transform_->SetRotation(worldRotation);
        transform_->SetPosition(worldPosition);
        const Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3(1);
        // Per axis, world scale 6 under a parent scale of -2 gives 6 / 2 * -1 = -3. The 1e-6 floor
        // prevents division by zero.
        transform_->SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) *
                                  glm::sign(parentScale));
    }
    Engine::current().OnHierarchyChanged(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // The owner is set before this and the engine is told after it, so OnAdded sees a component
    // that is already attached.
    components_.push_back(std::move(component));
    Engine::current().OnAdded(*raw);
    return raw;
}

// Keeps the transform at index 0 of the component list. When replacing, the pose copy and
// OnRemoving must come first, since the assignment to that slot destroys the old transform.
void GameObject::InstallTransform(std::unique_ptr<Transform> transform) {
    transform->gameObject_ = this;
    const bool replacing = transform_ != nullptr;
    if (replacing) {
        transform->CopyPoseFrom(*transform_);
        Engine::current().OnRemoving(*transform_);
        components_[0] = std::move(transform);
    } else {
        components_.insert(components_.begin(), std::move(transform));
    }
    transform_ = static_cast<Transform*>(components_[0].get());
    transform_->MarkDirty();
    // A new object's transform wakes with the object; a replacement on a live object wakes now.
    if (replacing) Engine::current().OnAdded(*transform_);
}

}  // namespace platform
