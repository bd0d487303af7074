#pragma once
// Where authored object references are looked up. In a file, {"path": "A/B"} is the path of
// authored names from one of the file's top objects, and {"id": "door"} names the object that
// carries that id in the same file. A prefab's references stay inside the prefab, however deep it
// is nested and whatever the instance renames. The world scope (console values) reads paths from
// the roots of the loaded scenes and has no ids.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/data/Json.h"

namespace platform {

class GameObject;

class ReferenceScope {
public:
    static const ReferenceScope& World();

    // An object of the file under its authored path ("Root/A/B"); the first of equal paths counts.
    void Add(std::string authoredPath, GameObject& object) {
        paths_.emplace(std::move(authoredPath), &object);
    }
    // False when another object of the file already has this id.
    bool AddId(const std::string& id, GameObject& object) { return ids_.emplace(id, &object).second; }
    // The object a reference names; nullptr with `error` set when it names nothing or is malformed.
    // A JSON null is the empty reference: nullptr and no error.
    GameObject* Resolve(const Json& reference, std::string& error) const;

private:
    GameObject* FindPath(std::string_view path) const;

    bool world_ = false;
    std::unordered_map<std::string, GameObject*> paths_;
    std::unordered_map<std::string, GameObject*> ids_;
};

}  // namespace platform
