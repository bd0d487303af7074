#pragma once
// Object paths as scene files and the console write them: names from a top object down, "A/B/C".
#include <span>
#include <string_view>

namespace platform {

class GameObject;

class ObjectPath {
public:
    // The first segment names a root of a loaded scene (the active scene first, then the others,
    // the survivors of scene loads last); the rest are child names.
    static GameObject* Find(std::string_view path);
    // The same among the given top objects only.
    static GameObject* FindAmong(std::span<GameObject* const> tops, std::string_view path);
};

}  // namespace platform
