/*
 * Finds transforms by name below a parent and resets local poses. The search scans the direct
 * children first and only then walks the whole subtree recursively.
 */
#include "framework/actor/Extensions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Varnholt {

namespace {
platform::Transform* SearchChildren(const platform::Transform& parent, std::string_view name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        platform::Transform* child = parent.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (platform::Transform* found = SearchChildren(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

platform::Transform* Extensions::FindDeepChild(const platform::Transform& parent, std::string_view name) {
    // A near match beats a deeper one: with children A (which holds an X) and X, the recursive
    // walk alone would return the X under A.
    for (size_t i = 0; i < parent.childCount(); ++i) {
        platform::Transform* child = parent.GetChild(i);
        if (child->gameObject().name() == name) return child;
    }
    return SearchChildren(parent, name);
}

void Extensions::ResetLocal(platform::Transform& transform, bool clearParent) {
    // Detaching comes before the reset, so the values below are set against the final parent,
    // whatever the detaching does to the local pose.
    if (clearParent) transform.SetParent(nullptr);
    transform.SetLocalPosition(platform::Vector3(0));
    transform.SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
    transform.SetLocalScale(platform::Vector3(1));
}

}  // namespace Varnholt
