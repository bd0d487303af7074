/*
 * Turns a JSON reference into an object by path or by id. Resolve checks the form first, then uses
 * the ids of the file or FindPath, which asks ObjectPath in the world scope and the registered
 * paths otherwise.
 */
#include "platform/data/ReferenceScope.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/data/ObjectPath.h"

namespace platform {

const ReferenceScope& ReferenceScope::World() {
    static const ReferenceScope world = [] {
        ReferenceScope scope;
        scope.world_ = true;
        return scope;
    }();
    return world;
}

GameObject* ReferenceScope::FindPath(std::string_view path) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    while (path.ends_with('/')) path.remove_suffix(1);
    if (world_) return ObjectPath::Find(path);
    if (const auto it = paths_.find(std::string(path)); it != paths_.end()) return it->second;
    // Below the file's own objects: into a nested prefab instance, by the names its objects have.
    for (size_t slash = path.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        // The longest registered prefix wins and ends the search, even if Find returns nothing.
        // With "Room/Door" registered, "Room/Door/Hinge" looks for "Hinge" below that door.
        if (const auto it = paths_.find(std::string(path.substr(0, slash))); it != paths_.end())
            return it->second->Find(path.substr(slash + 1));
    }
    return nullptr;
}

GameObject* ReferenceScope::Resolve(const Json& reference, std::string& error) const {
    // Callers must check `error` to tell this from a failure, as both return nullptr.
    if (reference.is_null()) return nullptr;
    // Exactly one key is allowed, so a reference with both "path" and "id" is refused.
    const bool wellFormed = reference.is_object() && reference.size() == 1 &&
                            (reference.contains("path") || reference.contains("id"));
    if (!wellFormed) {
        error = "expected an object reference {\"path\": \"A/B\"}, {\"id\": \"name\"} or null, found " +
                reference.dump();
        return nullptr;
    }
    const bool byPath = reference.contains("path");
    const Json& key = byPath ? reference["path"] : reference["id"];
    if (!key.is_string()) {
        error = std::string("a reference's \"") + (byPath ? "path" : "id") + "\" must be a string";
        return nullptr;
    }
    const std::string& text = key.get_ref<const std::string&>();
    GameObject* found = nullptr;
    if (byPath) {
        found = FindPath(text);
    } else if (const auto it = ids_.find(text); it != ids_.end()) {
        found = it->second;
    }
    if (!found)
        error = "the reference " + reference.dump() + " names no object" + (byPath ? "" : " in this file");
    return found;
}

}  // namespace platform
