#pragma once
// Objects by what they carry rather than where they sit, for console scripts that must keep
// working as scenes are rearranged. A path "#Type" names the first active object carrying a
// component of the registered type, "#Type[2]" the third, "#Type[2]/A/B" a child of that one;
// any other path is an object path.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class ObjectQuery {
public:
    // Active objects carrying the type, in scene order (active scene, other scenes, survivors).
    static std::vector<GameObject*> WithType(std::string_view typeName);
    // Active objects of that name, in the same order.
    static std::vector<GameObject*> Named(std::string_view name);
    // The object a console path names; nullptr and a reason in `error` when it names none.
    static GameObject* Resolve(std::string_view path, std::string& error);
};

}  // namespace platform
