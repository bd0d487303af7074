#pragma once
#include <string>

#include "platform/core/Object.h"

namespace platform {
class Component;
class FieldVisitor;
class GameObject;
}  // namespace platform

namespace Varnholt {

// A component named by its object and its type ("PlayerMovement"), for authored lists of parts to
// switch off: a component reference alone would pick the first component of the object.
struct BehaviourRef {
    platform::Ref<platform::GameObject> Object;
    std::string Type;

    // The first component of that type on the object, or nullptr.
    platform::Component* Find() const;
    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt
