/*
 * Turns a live object and its subtree into a JSON record, recursing through the children and
 * collecting each component's authored fields through JsonFieldWriter. Components and children
 * whose destruction was requested are left out; the object passed in is not tested itself.
 */
#include "platform/data/SceneWriter.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonFieldWriter.h"

namespace platform {

namespace {
Json Array(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}
}  // namespace

Json SceneWriter::Write(const GameObject& object) {
    const Transform& t = object.transform();
    Json record = {{"name", object.name()},
                   {"tag", object.tag()},
                   {"layer", object.layer()},
                   {"active", object.activeSelf()},
                   {"position", Array(t.localPosition())},
                   {"rotation", Array(t.localEulerAngles())},
                   {"scale", Array(t.localScale())}};
    // Starts as an explicit empty array, so an object with nothing to list writes [] rather than
    // null.
    Json components = Json::array();
    for (const auto& component : object.components()) {
        // A plain transform is the position, rotation and scale above; a rect transform is a component.
        if (component->destroyRequested() || typeid(*component) == typeid(Transform)) continue;
        components.push_back({{"type", component->TypeName()},
                              {"enabled", component->enabled()},
                              {"fields", JsonFieldWriter::WriteAuthored(*component)}});
    }
    record["components"] = std::move(components);
    Json children = Json::array();
    // Skipping a child drops its whole subtree, since the recursion doesn't enter it.
    for (const auto& child : object.children())
        if (!child->destroyRequested()) children.push_back(Write(*child));
    record["children"] = std::move(children);
    return record;
}

}  // namespace platform
