#pragma once
// Writes object trees in the form SceneReader reads (assets/README.md): the authored state only,
// so that run-time fields never end up in a scene file.
#include "platform/data/Json.h"

namespace platform {

class GameObject;

class SceneWriter {
public:
    // The object record of `object` and its subtree: name, tag, layer, active, local position,
    // rotation (Euler degrees) and scale, components with their authored fields, children.
    static Json Write(const GameObject& object);
};

}  // namespace platform
