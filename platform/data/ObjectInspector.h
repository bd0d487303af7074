#pragma once
// Reading, writing and calling on live objects by name, for the console and the developer
// inspector. A member is "Component.field" (the field may be a path, "Levels[0].LevelTask[1].Complete");
// besides the declared fields there are "Component.enabled", the transform's "Transform.position",
// "localPosition", "rotation", "localRotation" (Euler degrees), "scale" ("localScale"), "lossyScale"
// and the object's own "GameObject.name", "tag", "layer", "active" and "activeInHierarchy".
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace platform {

class GameObject;

class ObjectInspector {
public:
    // {"name", "path", "active", "activeInHierarchy", "tag", "layer", "position", "rotation",
    // "scale", "components": [{"type", "enabled", "fields"}], "children": [names]}
    static Json Dump(GameObject& object);
    static bool Get(GameObject& object, std::string_view member, Json& value, std::string& error);
    static bool Set(GameObject& object, std::string_view member, const Json& value, std::string& error);
    // Calls the registered operation "Component.Method" with an optional argument.
    static bool Call(GameObject& object, std::string_view method, const Json* argument, std::string& error);
};

}  // namespace platform
